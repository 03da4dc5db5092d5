// A walk marks each tree road from the entry it took, and joins its pause's text from pieces: what the screen
// keeps and shows must be what searching for the road and building the text gives. Both are compared change
// for change, kept ahead and shown as they come, on random networks full of parallel roads of equal length
// and roads from a city to itself, loaded in bulk, read line by line and built by hand with lone entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "algorithms/articulation_points.h"
#include "algorithms/breadth_first.h"
#include "algorithms/depth_first_postorder.h"
#include "algorithms/depth_first_preorder.h"
#include "algorithms/prim.h"
#include "app/run_screen.h"
#include "app/step_record.h"
#include "app/window_texts.h"
#include "map/map_view.h"
#include "map/step_focus.h"
#include "network/road_line.h"
#include "network/road_network_builder.h"
#include "platform/headless/headless_combo_box.h"
#include "platform/headless/headless_controls.h"
#include "platform/headless/headless_list_view.h"
#include "tests/core/network_text.h"
#include "tests/core/step_change_log.h"

namespace velmar {
namespace {

std::vector<std::string> RecordLines(const StepRecord& record) {
  StepChangeLog log(StepChangeLog::Texts::Whole);
  for (std::size_t step = 0; step < record.StepCount(); ++step) {
    log.lines.push_back("step " + std::to_string(step));
    record.ForEachChange(step, log);
    log.lines.push_back("undone");
    record.UndoStep(step, log);
  }
  return log.lines;
}

// Each live pause shown at once, its text kept.
class LiveHost : public RunScreen::Host {
 public:
  std::vector<std::string> pauses;
  bool StopRequested() const override { return false; }
  bool RunningToEnd() const override { return false; }
  bool ShowLivePause(std::string_view text) override {
    pauses.emplace_back(text);
    return true;
  }
};

// The screen a run writes to, without a window, on a network of its own.
struct Screen {
  explicit Screen(std::unique_ptr<Network> built) : network(std::move(built)) {}
  std::shared_ptr<Network> network;
  platform::HeadlessListView list;
  platform::HeadlessMessageBox messages;
  platform::HeadlessComboBox startPicker;
  platform::HeadlessComboBox destinationPicker;
  platform::HeadlessStatusField status;
  WindowTexts texts{startPicker, destinationPicker, status};
  StepFocus focus;
  platform::HeadlessMapSurface surface;
  MapView map{surface};
  StepRecord record;
  LiveHost host;
  RunScreen screen{record, list, messages, texts, focus, map, network, host};
};

// Hands every call on to the screen but the two that save work, so the road is searched for and the pause's
// text built, as on a view that has neither.
class SearchingView : public StepView {
 public:
  explicit SearchingView(RunScreen& screen) : screen_(screen) {}
  Network* LoadedNetwork() override { return screen_.LoadedNetwork(); }
  const PickerTexts& ReadPickers() override { return screen_.ReadPickers(); }
  void Warn(std::string_view text) override { screen_.Warn(text); }
  void ShowColumns(std::initializer_list<ColumnSpec> columns) override { screen_.ShowColumns(columns); }
  void InsertRow(int index, std::string_view firstCell) override { screen_.InsertRow(index, firstCell); }
  void SetCell(int row, int column, std::string_view text) override { screen_.SetCell(row, column, text); }
  bool ShowRows(const std::shared_ptr<const platform::RowSource>& rows) override {
    return screen_.ShowRows(rows);
  }
  void ResetMarks() override { screen_.ResetMarks(); }
  void MarkRoad(const City& a, const City& b) override { screen_.MarkRoad(a, b); }
  void SetLevel(City& city, std::int32_t level) override { screen_.SetLevel(city, level); }
  void SetCityColor(City& city, Color color) override { screen_.SetCityColor(city, color); }
  void TakeCity(const City& city, const City* from) override { screen_.TakeCity(city, from); }
  void QueueCity(const City& city) override { screen_.QueueCity(city); }
  void RequestRepaint() override { screen_.RequestRepaint(); }
  void RepaintNow() override { screen_.RepaintNow(); }
  bool Pause(std::string text) override { return screen_.Pause(std::move(text)); }

 private:
  RunScreen& screen_;
};

using MakeRun = std::function<std::unique_ptr<CommandRun>(StepView&)>;

template <class Run>
MakeRun Maker() {
  return [](StepView& view) { return std::make_unique<Run>(view); };
}

// What a run left: its record, its live pauses, the colour of every entry and the rows.
struct Outcome {
  std::vector<std::string> record;
  std::vector<std::string> pauses;
  std::vector<Color> entryColors;
  std::vector<std::string> rows;
  std::size_t focusedRoad = kNoId;
};

Outcome RunOnce(std::unique_ptr<Network> network, const std::string& start, const MakeRun& make, bool ahead,
                bool searching) {
  Screen s(std::move(network));
  s.startPicker.TypeText(start);
  s.record.Keep(ahead);
  s.record.Begin("");
  s.screen.Begin();
  // Shown as it comes, the record still keeps each change with what it replaced, read off the network.
  s.record.Keep(true);
  SearchingView plain(s.screen);
  StepView& view = searching ? static_cast<StepView&>(plain) : s.screen;
  make(view)->Run();
  s.record.Finish();
  s.screen.FinishComputing();

  Outcome outcome;
  outcome.record = RecordLines(s.record);
  outcome.pauses = s.host.pauses;
  for (const City* city : s.network->Cities()) {
    for (const Road* road : city->roads) outcome.entryColors.push_back(road->color);
  }
  for (int row = 0; row < s.list.RowCount(); ++row) {
    std::string line;
    for (int column = 0; column < s.list.ColumnCount(); ++column) line += s.list.CellText(row, column) + "|";
    outcome.rows.push_back(line);
  }
  outcome.focusedRoad = s.focus.road;
  return outcome;
}

struct Build {
  const char* name;
  std::function<std::unique_ptr<Network>(const testing::RandomNetwork&)> make;
};

std::unique_ptr<Network> LineByLine(const testing::RandomNetwork& plan) {
  auto network = std::make_unique<Network>();
  ForEachTextLine(plan.Mileage(), [&](std::string_view line) { ParseRoadLine(line, *network); });
  return network;
}

const Build kBuilds[] = {
    {"loaded in bulk", [](const testing::RandomNetwork& plan) { return BuildRoadNetwork(plan.Mileage()); }},
    {"read line by line", LineByLine},
    {"with lone entries",
     [](const testing::RandomNetwork& plan) {
       // A lone entry ahead of the paired ones between the same two cities: the first entry one way is then
       // no twin of the first the other way.
       auto network = LineByLine(plan);
       for (std::size_t i = 0; i < plan.roads.size(); i += 3) {
         City* a = network->FindCity(testing::NumberedName('R', plan.roads[i].a));
         City* b = network->FindCity(testing::NumberedName('R', plan.roads[i].b));
         network->AddRoad(*a, *b, 1, true);
       }
       return network;
     }},
};

struct Walk {
  const char* name;
  MakeRun make;
};

const Walk kWalks[] = {
    {"depth-first preorder", Maker<DepthFirstPreorderRun>()},
    {"depth-first postorder", Maker<DepthFirstPostorderRun>()},
    {"breadth-first", Maker<BreadthFirstRun>()},
    {"Prim", Maker<PrimRun>()},
    {"articulation points", Maker<ArticulationPointsRun>()},
};

TEST(TreeRoadByEntry, EveryWalkKeepsAndShowsWhatSearchingForTheRoadGives) {
  std::mt19937 random(2026);
  for (int trial = 0; trial < 16; ++trial) {
    // Few cities and short lengths: many parallel roads of one length, and roads from a city to itself.
    const testing::RandomNetwork plan = testing::MakeRandomNetwork(random, 6 + trial, 8 + 3 * trial, 3);
    const int startCity = plan.roads.front().a;
    const std::string start = testing::NumberedName('R', startCity);
    bool startLeads = false;  // some road joins the start to another city
    for (const testing::PlannedRoad& road : plan.roads)
      startLeads = startLeads || (road.a != road.b && (road.a == startCity || road.b == startCity));
    for (const Build& build : kBuilds) {
      for (const Walk& walk : kWalks) {
        for (const bool ahead : {true, false}) {
          SCOPED_TRACE(std::string(walk.name) + ", " + build.name + ", trial " + std::to_string(trial) +
                       (ahead ? ", kept ahead" : ", shown as it comes"));
          const Outcome byEntry = RunOnce(build.make(plan), start, walk.make, ahead, false);
          const Outcome bySearch = RunOnce(build.make(plan), start, walk.make, ahead, true);
          ASSERT_EQ(byEntry.record, bySearch.record);
          ASSERT_EQ(byEntry.pauses, bySearch.pauses);
          ASSERT_EQ(byEntry.entryColors, bySearch.entryColors);
          ASSERT_EQ(byEntry.rows, bySearch.rows);
          ASSERT_EQ(byEntry.focusedRoad, bySearch.focusedRoad);
          // The comparison is worth something only where roads were marked.
          if (startLeads && !ahead) {
            EXPECT_NE(std::count(byEntry.entryColors.begin(), byEntry.entryColors.end(), kHighlight), 0);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace velmar
