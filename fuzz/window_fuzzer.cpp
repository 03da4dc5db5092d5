// Opens a fuzzed mileage and coordinates file on the in-memory window, runs every command from a fuzzed start
// city, paints the map, and checks the results against the plain references.
//
// Input: one byte of choices, then the mileage text up to the first 0xFF byte, then the coordinates text
// (no coordinates file when there is no 0xFF byte). A structured input has 0xFE after the choices byte and
// describes a network in a few bytes instead (fuzz/structured_network.h).
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/main_window_logic.h"
#include "app/window_template.h"
#include "fuzz/plain_loading.h"
#include "fuzz/plain_references.h"
#include "fuzz/structured_network.h"
#include "platform/canvas.h"
#include "platform/headless/headless_window.h"

namespace {

using velmar::City;
using velmar::Network;

// The result list of the command being checked, shown when a check fails.
const velmar::platform::HeadlessListView* current = nullptr;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "window fuzzer: %s\n", what);
  if (current != nullptr) {
    for (int r = 0; r < current->RowCount(); ++r) {
      for (int c = 0; c < current->ColumnCount(); ++c)
        std::fprintf(stderr, "%s\t", current->CellText(r, c).c_str());
      std::fprintf(stderr, "\n");
    }
  }
  std::abort();
}

void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// Draws nothing; every coordinate and text the painter hands over is touched, so the sanitizers see them.
class NullCanvas : public velmar::platform::Canvas {
 public:
  velmar::platform::Rect ClientRect() const override {
    return {0, 0, velmar::window_template::kMapFrameWidth, velmar::window_template::kMapFrameHeight};
  }
  void FramedWhiteRectangle(const velmar::platform::Rect& rect) override { Touch({rect.left, rect.bottom}); }
  void FillSolid(const velmar::platform::Rect& rect, velmar::Color color) override {
    Touch({rect.right, static_cast<int>(color)});
  }
  int TextWidth(std::string_view text) const override { return static_cast<int>(text.size()) * 6; }
  int TextHeight() const override { return 13; }
  void DrawText(int x, int y, std::string_view text, velmar::Color) override {
    Touch({x, y, static_cast<int>(text.size())});
  }
  void DrawLine(int x1, int y1, int x2, int y2, int width, velmar::Color) override {
    Touch({x1, y1, x2, y2, width});
  }
  void DrawPixels(const velmar::platform::PixelImage& image) override {
    for (int at = 0; at < image.width * image.height; ++at) Touch({static_cast<int>(image.pixels[at])});
  }

 private:
  // Projected positions may lie far outside the map (a tiny box stretches), so they are summed unsigned.
  void Touch(std::initializer_list<int> values) {
    for (const int value : values) sum_ += static_cast<unsigned>(value);
  }
  unsigned sum_ = 0;
};

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmar-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Fail("no temporary folder");
    return std::filesystem::path(pattern);
  }();
  return folder;
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
}

struct Run {
  velmar::platform::HeadlessWindow window;
  velmar::MainWindowLogic logic{window.Controls(), std::string()};
  std::vector<std::string> messages;

  Run() {
    current = &window.resultList;
    logic.OnWindowOpened();
    window.messageBox.onShow = [this](const velmar::platform::HeadlessMessageBox::Shown& box) {
      messages.push_back(box.text);
    };
  }
  void Command(velmar::CommandId id) {
    messages.clear();
    logic.OnCommand(id);
    NullCanvas canvas;
    logic.Map().Paint(canvas);
  }
  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows;
    const auto& list = window.resultList;
    for (int r = 0; r < list.RowCount(); ++r) {
      std::vector<std::string> cells;
      for (int c = 0; c < list.ColumnCount(); ++c) cells.push_back(list.CellText(r, c));
      rows.push_back(cells);
    }
    return rows;
  }
  std::int64_t LengthSum(int column) const {
    std::int64_t sum = 0;
    for (int r = 0; r < window.resultList.RowCount(); ++r)
      sum += std::strtoll(window.resultList.CellText(r, column).c_str(), nullptr, 10);
    return sum;
  }
};

// Equal, or both not a number: a coordinates file may say "nan", which both loads read alike.
bool SameNumber(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// The network, its coordinates and the map's box against a plain line-by-line load of the same files.
void CheckLoad(const Run& run, std::string_view mileage, const std::string_view* coordinates) {
  const velmar::fuzz::PlainNetwork plain = velmar::fuzz::PlainLoad(mileage, coordinates);
  const Network* network = run.logic.CurrentNetwork();
  Check((network == nullptr) == plain.list.empty(), "load: a network exactly when some line holds a road");
  if (network == nullptr) return;
  const std::vector<City*>& cities = network->Cities();
  Check(cities.size() == plain.list.size(), "load: the number of cities");
  for (std::size_t i = 0; i < cities.size(); ++i) {
    const City& city = *cities[i];
    const velmar::fuzz::PlainCity& expected = plain.cities[plain.list[i]];
    Check(city.name == expected.name, "load: the list order");
    Check(SameNumber(city.latitude, expected.latitude) && SameNumber(city.longitude, expected.longitude),
          "load: the coordinates");
    Check(city.roads.size() == expected.roads.size(), "load: the number of roads of a city");
    for (std::size_t r = 0; r < city.roads.size(); ++r) {
      const velmar::Road& road = *city.roads[r];
      const velmar::fuzz::PlainRoad& want = expected.roads[r];
      Check(road.From() == &city && road.to->name == plain.cities[want.to].name &&
                road.length == want.length && road.forward == want.forward,
            "load: a road list in order");
    }
  }
  if (plain.coordinatesRead) {
    const velmar::MapView& map = run.logic.Map();
    Check(SameNumber(map.minLatitude, plain.box.minLatitude) &&
              SameNumber(map.maxLatitude, plain.box.maxLatitude) &&
              SameNumber(map.minLongitude, plain.box.minLongitude) &&
              SameNumber(map.maxLongitude, plain.box.maxLongitude),
          "load: the box");
    Check(map.CitiesPlaced() == plain.placed, "load: whether a city was placed");
  }
}

void CheckCommands(Run& run, std::uint8_t choices) {
  namespace command = velmar::command;
  using velmar::CommandId;
  const Network* network = run.logic.CurrentNetwork();
  auto& startPicker = run.window.startPicker;

  // The start: an entry of the picker, or (one time in eight) a text that may name no city.
  std::string startText = "no such city";
  if (startPicker.EntryCount() > 0 && (choices & 7) != 7)
    startText = startPicker.EntryText((choices >> 3) % startPicker.EntryCount());
  run.window.destinationPicker.TypeText("all cities");
  const City* start = network ? network->FindCity(startText) : nullptr;
  // A pause writes the texts back into the pickers, which selects the first entry that begins with the text
  // in any letter case: typed again before each command, the start stays the one looked up here.
  const auto typeBoth = [&](const std::string& to) {
    startPicker.TypeText(startText);
    run.window.destinationPicker.TypeText(to);
  };
  // A command that reads the start names no city: its message and nothing else.
  const auto refusedWithoutStart = [&] {
    if (start != nullptr) return false;
    Check(run.messages == std::vector<std::string>{std::string(velmar::kNoSuchCity)},
          "no start: the message");
    return true;
  };
  const auto traversal = [&](CommandId id) {
    run.Command(id);
    if (refusedWithoutStart()) return;
    const int rows = run.window.resultList.RowCount();
    const std::size_t reached = velmar::fuzz::Reachable(*network, *start).size();
    if (rows != static_cast<int>(reached))
      std::fprintf(stderr, "command %d from \"%s\": %d rows for %zu cities\n", static_cast<int>(id),
                   start->name.c_str(), rows, reached);
    Check(rows == static_cast<int>(reached), "traversal: one row per reached city");
  };
  // The searches toward one city, the head of the list: A* gives Dijkstra's distance always (its estimate is
  // 0 where a length is 0 or less), the bidirectional search where no length is negative.
  const auto towardTheHead = [&](CommandId id) {
    if (start == nullptr) {
      run.Command(id);
      return;
    }
    const std::string destination = network->Head()->name;
    typeBoth(destination);
    run.Command(command::kDijkstra);
    const auto dijkstra = run.Rows();
    bool negative = false;
    for (const City* city : network->Cities())
      for (const velmar::Road* road : city->roads) negative = negative || road->length < 0;
    typeBoth(destination);
    run.Command(id);
    typeBoth("all cities");
    if (!run.messages.empty() || (negative && id == command::kBidirectionalDijkstra)) return;
    const auto rows = run.Rows();
    Check(rows.empty() == dijkstra.empty() && (rows.empty() || rows.back() == dijkstra.back()),
          "astar, bidijkstra: Dijkstra's distance to the destination");
  };
  const auto spanningForest = [&](CommandId id, int lengthColumn, const char* what) {
    run.Command(id);
    Check(velmar::fuzz::TreeTotal{static_cast<std::size_t>(run.window.resultList.RowCount()),
                                  run.LengthSum(lengthColumn)} ==
              (network ? velmar::fuzz::SpanningForest(*network) : velmar::fuzz::TreeTotal{}),
          what);
  };

  // What is checked of each algorithm, by its id; each runs its own command (and any it compares with).
  const std::map<CommandId, std::function<void()>> checks = {
      {command::kListRoadsAll,
       [&] {
         run.Command(command::kListRoadsAll);
         const std::size_t forwardRoads = network ? network->RoadEntryCount() / 2 : 0;
         Check(run.window.resultList.RowCount() == static_cast<int>(forwardRoads),
               "list-all: one row per road");
       }},
      {command::kListRoadsFromStartCity,
       [&] {
         run.Command(command::kListRoadsFromStartCity);
         if (refusedWithoutStart()) return;
         Check(run.window.resultList.RowCount() == static_cast<int>(start->roads.size()) + 1,
               "list-from: the start, then a row per road");
       }},
      {command::kDepthFirstPreorder, [&] { traversal(command::kDepthFirstPreorder); }},
      {command::kDepthFirstPostorder, [&] { traversal(command::kDepthFirstPostorder); }},
      {command::kBreadthFirst, [&] { traversal(command::kBreadthFirst); }},
      {command::kKruskal,
       [&] { spanningForest(command::kKruskal, 2, "kruskal: the total of a minimum spanning forest"); }},
      {command::kBoruvka,
       [&] { spanningForest(command::kBoruvka, 3, "boruvka: the total of a minimum spanning forest"); }},
      {command::kPrim,
       [&] {
         run.Command(command::kPrim);
         if (refusedWithoutStart()) return;
         const std::vector<const City*> part = velmar::fuzz::Reachable(*network, *start);
         Check(velmar::fuzz::TreeTotal{static_cast<std::size_t>(run.window.resultList.RowCount()),
                                       run.LengthSum(2)} == velmar::fuzz::SpanningForest(*network, &part),
               "prim: the total of a minimum spanning tree of the start's part");
       }},
      {command::kDijkstra,
       [&] {
         run.Command(command::kDijkstra);
         if (refusedWithoutStart()) return;
         const auto expected = velmar::fuzz::DijkstraRows(*network, *start);
         if (run.Rows() != expected)
           for (const auto& row : expected)
             std::fprintf(stderr, "expected %s\t%s\n", row[0].c_str(), row[1].c_str());
         Check(run.Rows() == expected, "dijkstra: the quadratic rows");
       }},
      {command::kAStar, [&] { towardTheHead(command::kAStar); }},
      {command::kBidirectionalDijkstra, [&] { towardTheHead(command::kBidirectionalDijkstra); }},
      // Read to the end without a check of its own: the sanitizers watch it.
      {command::kBellmanFord, [&] { run.Command(command::kBellmanFord); }},
      {command::kArticulationPoints,
       [&] {
         run.Command(command::kArticulationPoints);
         if (refusedWithoutStart()) return;
         std::vector<std::string> listed;
         bool inReport = false;
         for (const auto& row : run.Rows()) {
           if (inReport) listed.push_back(row[0]);
           if (row[0] == "ARTICULATION POINTS") inReport = true;
         }
         Check(inReport, "articulation: the report heading");
         Check(listed == velmar::fuzz::ArticulationPoints(*network, *start), "articulation: remove-one-city");
       }},
      // The start is read by bridges only.
      {command::kBridges,
       [&] {
         run.Command(command::kBridges);
         if (start == nullptr) return;
         Check(run.window.resultList.RowCount() ==
                   static_cast<int>(velmar::fuzz::Reachable(*network, *start).size()),
               "bridges: one row per city of the start's part");
       }},
      {command::kStrongComponents,
       [&] {
         run.Command(command::kStrongComponents);
         Check(run.window.resultList.RowCount() == static_cast<int>(network ? network->CityCount() : 0),
               "scc: one row per city");
       }},
      {command::kConnectedParts,
       [&] {
         run.Command(command::kConnectedParts);
         Check(run.LengthSum(2) == static_cast<std::int64_t>(network ? network->CityCount() : 0),
               "parts: the sizes add up to every city");
       }},
      {command::kTopologicalSort,
       [&] {
         run.Command(command::kTopologicalSort);
         const std::size_t cities = network ? network->CityCount() : 0;
         const std::size_t listable = network ? velmar::fuzz::ListableCourses(*network) : 0;
         Check(run.window.resultList.RowCount() == static_cast<int>(listable), "topo: the listable courses");
         Check(run.messages.empty() == (listable == cities),
               "topo: the cycle message exactly when there is a cycle");
         if (!network) return;
         // Every forward road between listed courses leads to a later row.
         std::vector<std::string> order;
         for (const auto& row : run.Rows()) order.push_back(row[0]);
         const auto position = [&](const std::string& name) {
           return std::find(order.begin(), order.end(), name) - order.begin();
         };
         for (const City* city : network->Cities())
           for (const velmar::Road* road : city->roads) {
             if (!road->forward) continue;
             const auto from = position(city->name);
             const auto to = position(road->to->name);
             if (from < static_cast<long>(order.size()) && to < static_cast<long>(order.size()))
               Check(from < to, "topo: a course before the courses it is required for");
           }
       }},
  };

  // The command table is the list of what is pressed: an algorithm added to it and not to the checks above
  // fails here.
  for (const velmar::CommandEntry& entry : velmar::CommandTable()) {
    if (entry.kind != velmar::CommandEntry::Kind::kAlgorithm) continue;
    const auto check = checks.find(entry.id);
    Check(check != checks.end(), "every algorithm of the command table has a check");
    startPicker.TypeText(startText);
    check->second();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string built;
  if (!input.empty() && input[0] == velmar::fuzz::kStructuredMark) {
    const velmar::fuzz::StructuredFiles files = velmar::fuzz::StructuredNetwork(input.substr(1));
    built = files.mileage + (files.hasCoordinates ? "\xff" + files.coordinates : "");
    input = built;
  }
  const std::size_t split = input.find('\xff');
  const std::filesystem::path mileage = Folder() / "net.aaa";
  const std::filesystem::path coordinates = Folder() / "net.lat";
  WriteFile(mileage, input.substr(0, split));
  if (split == std::string_view::npos) {
    std::filesystem::remove(coordinates);
  } else {
    WriteFile(coordinates, input.substr(split + 1));
  }

  Run run;
  run.window.fileDialogs.answers = {mileage.string()};
  run.Command(velmar::command::kOpen);
  Check(run.messages.empty(), "open: a regular file opens without a message");
  const std::string_view coordinatesText =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  CheckLoad(run, input.substr(0, split), split == std::string_view::npos ? nullptr : &coordinatesText);
  CheckCommands(run, data[0]);
  return 0;
}
