// A long random session on the in-memory window: commands, Opens (good, failing and cancelled), typing,
// Continues and commands chosen during pauses, in a seeded order; afterwards every command gives what it
// gives on a window that has just opened the same file.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/core/hostile_files.h"
#include "tests/core/network_text.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::TempDir;

// Counts turns of the main loop and waits inside pauses together.
constexpr int kEvents = 10000;

// The commands that work on the network. Open, the city list, OK and Continue are left out because
// the session issues those separately.
const std::vector<CommandId>& MenuCommands() {
  static const std::vector<CommandId> ids = {command::kListRoadsAll,
                                             command::kListRoadsFromStartCity,
                                             command::kDepthFirstPreorder,
                                             command::kDepthFirstPostorder,
                                             command::kBreadthFirst,
                                             command::kKruskal,
                                             command::kPrim,
                                             command::kDijkstra,
                                             command::kAStar,
                                             command::kBidirectionalDijkstra,
                                             command::kBellmanFord,
                                             command::kTopologicalSort,
                                             command::kArticulationPoints,
                                             command::kBridges,
                                             command::kStrongComponents,
                                             command::kConnectedParts,
                                             command::kBoruvka};
  return ids;
}

// The network as loaded, and the marks the map shows: what one window must agree on with another.
std::vector<std::string> NetworkAndMarks(const MainWindowLogic& logic) {
  std::vector<std::string> lines;
  if (!logic.CurrentNetwork()) return lines;
  for (const City* city : logic.CurrentNetwork()->Cities()) {
    lines.push_back("city " + city->name + " level " + std::to_string(city->level));
    for (const Road* road : city->roads)
      lines.push_back(" road " + road->to->name + " " + std::to_string(road->length) + " colour " +
                      std::to_string(road->color));
  }
  return lines;
}

// Leaves out levels and colours, so a network can be matched to its file whatever marks the last
// command left on it.
std::vector<std::string> Network(const MainWindowLogic& logic) {
  std::vector<std::string> lines;
  if (!logic.CurrentNetwork()) return lines;
  for (const City* city : logic.CurrentNetwork()->Cities()) {
    lines.push_back(city->name);
    for (const Road* road : city->roads)
      lines.push_back(" " + road->to->name + " " + std::to_string(road->length));
  }
  return lines;
}

struct Session {
  Session() { logic.OnWindowOpened(); }
  void Open(const std::optional<std::string>& path) {
    window.fileDialogs.answers = {path};
    logic.OnCommand(command::kOpen);
  }
  void Run(CommandId id) {
    logic.OnCommand(id);
    // Dropping the messages after each command keeps them from piling up over thousands of events.
    window.messageBox.shown.clear();
  }
  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < window.resultList.RowCount(); ++r) {
      std::vector<std::string> cells;
      for (int c = 0; c < window.resultList.ColumnCount(); ++c)
        cells.push_back(window.resultList.CellText(r, c));
      rows.push_back(cells);
    }
    return rows;
  }

  // Must be declared before logic, which is built from this window's controls; members are
  // initialized in the order they are declared.
  platform::HeadlessWindow window;
  MainWindowLogic logic{window.Controls(), std::string()};
};

TEST(Soak, AfterTenThousandRandomEventsEveryCommandGivesAFreshWindowsRows) {
  TempDir dir;
  // A fixed seed makes the same session run each time. The random network below draws from the
  // same generator, so changing its size also changes the events that follow.
  std::mt19937 random(20261222);
  const std::string data = VELMAR_TEST_DATA;
  // The small file has a cycle, a road from a city to itself and a line of blanks, and the last
  // file names no city at all.
  const std::vector<std::string> good = {
      data + "/short.aaa", data + "/usa.aaa",
      dir.Write("random.aaa", testing::MakeRandomNetwork(random, 40, 90, 12).Mileage()),
      dir.Write("small.aaa", "A B 1\nB C 2\nC A 3\nC D 1\nD D 4\n\t \n"), dir.Write("empty.aaa", "")};
  std::filesystem::create_directory(dir.path() / "folder.aaa");
  // A cancelled dialog, a path that does not exist, a folder and a FIFO, on which a plain blocking
  // open would wait for a writer. None of them may replace the loaded network, which the search
  // through the good files below depends on.
  const std::vector<std::optional<std::string>> bad = {std::nullopt, (dir.path() / "missing.aaa").string(),
                                                       (dir.path() / "folder.aaa").string(),
                                                       testing::MakeFifo(dir.path() / "fifo.aaa")};
  const std::string cityList = (dir.path() / "cities.cit").string();

  Session soaked;
  // Gives a number from 0 to n - 1, so n must not be 0. This is why the pickers' entry counts are
  // tested before they are passed in.
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const auto typeSomething = [&] {
    platform::HeadlessComboBox& picker =
        pick(3) == 0 ? soaked.window.destinationPicker : soaked.window.startPicker;
    // Four times in five the text is one of the picker's own entries; otherwise, or when the
    // picker is empty, it is "all cities" or a name no city has.
    if (picker.EntryCount() > 0 && pick(5) != 0) {
      picker.TypeText(
          picker.EntryText(static_cast<int>(pick(static_cast<std::size_t>(picker.EntryCount())))));
    } else {
      picker.TypeText(pick(2) ? "all cities" : "Nowhere");
    }
  };
  // Only prepares the dialog's answer, a bad one a third of the time. The caller issues the Open
  // itself, since it differs inside and outside a pause.
  const auto openSomething = [&] {
    if (pick(3) == 0) {
      soaked.window.fileDialogs.answers = {bad[pick(bad.size())]};
    } else {
      soaked.window.fileDialogs.answers = {good[pick(good.size())]};
    }
  };

  int events = 0;
  // During a pause the user continues, or types, or chooses a command or an Open, which stops the paused one.
  soaked.window.pauseHost.onWait = [&] {
    // Counted here as well, so a command with many pauses uses up the session's events instead of
    // adding to them.
    ++events;
    // Six draws in ten continue; the others each have one chance in ten.
    switch (pick(10)) {
      case 0:
        soaked.logic.OnCommand(MenuCommands()[pick(MenuCommands().size())]);
        break;
      case 1:
        openSomething();
        soaked.logic.OnCommand(command::kOpen);
        break;
      case 2:
        typeSomething();
        break;
      case 3:
        soaked.logic.OnCommand(command::kOk);  // disabled during a pause: ignored
        break;
      default:
        soaked.logic.OnCommand(command::kContinue);
        break;
    }
  };
  soaked.Open(good[0]);
  // One command can pause many times within a single turn, so the count may end above kEvents.
  while (events < kEvents) {
    ++events;
    // Of 200 draws, 120 run a command, 20 open a file, 30 type, 2 save the city list and 28
    // continue.
    const std::size_t choice = pick(200);
    if (choice < 120) {
      soaked.Run(MenuCommands()[pick(MenuCommands().size())]);
    } else if (choice < 140) {
      openSomething();
      soaked.Run(command::kOpen);
    } else if (choice < 170) {
      typeSomething();
    } else if (choice < 172) {  // rare: each save syncs the disk
      soaked.window.fileDialogs.answers = {cityList};
      soaked.Run(command::kCityList);
    } else {
      soaked.Run(command::kContinue);  // outside a pause: nothing happens
    }
    // Holds after every turn, including those in which a pause was cut short by another command or
    // an Open.
    ASSERT_FALSE(soaked.logic.CommandRunning());
  }
  // From here on both windows must treat pauses alike; with the handler in place, the final
  // commands would set off more random events on the soaked window only.
  soaked.window.pauseHost.onWait = nullptr;

  // The file the soaked window holds now, found among the good ones by the network it loaded.
  Session fresh;
  std::string current;
  for (const std::string& path : good) {
    Session candidate;
    candidate.Open(path);
    // Each file is opened in a window of its own, so nothing from the previous candidate can
    // affect the comparison.
    if (Network(candidate.logic) == Network(soaked.logic)) current = path;
  }
  ASSERT_FALSE(current.empty()) << "the soaked window holds a network no good file gives";
  fresh.Open(current);

  // The empty file leaves no entries to choose from; then a name no city has is typed, and both
  // windows must still agree.
  const std::string start = soaked.window.startPicker.EntryCount() > 0
                                ? soaked.window.startPicker.EntryText(static_cast<int>(
                                      pick(static_cast<std::size_t>(soaked.window.startPicker.EntryCount()))))
                                : "Nowhere";
  // Kruskal first: it resets every mark, which the road listings and the topological sort leave as they are.
  std::vector<CommandId> finals = {command::kKruskal};
  finals.insert(finals.end(), MenuCommands().begin(), MenuCommands().end());
  for (const CommandId id : finals) {
    // Both windows run the same commands in the same order, so marks that one command leaves for
    // the next are the same on each side.
    for (Session* session : {&soaked, &fresh}) {
      session->window.startPicker.TypeText(start);
      // Typed anew before each command, as the soaked window's pickers still hold whatever the
      // session left in them.
      session->window.destinationPicker.TypeText("all cities");
      session->Run(id);
    }
    EXPECT_EQ(soaked.Rows(), fresh.Rows()) << "command " << static_cast<int>(id) << " on " << current;
    EXPECT_EQ(NetworkAndMarks(soaked.logic), NetworkAndMarks(fresh.logic))
        << "command " << static_cast<int>(id);
  }
}

}  // namespace
}  // namespace velmar
