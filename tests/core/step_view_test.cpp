// The runs on a view of their own, without the window: what a breadth-first run and a Kruskal run tell the
// view, in order, and that a run stopped at a pause lets go of its queue or heap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "algorithms/breadth_first.h"
#include "algorithms/kruskal.h"
#include "algorithms/step_view.h"
#include "network/road_line.h"

namespace velmar {
namespace {

// Logs every call; the pause numbered stopAt answers "stop".
class LoggingView : public StepView {
 public:
  // The view borrows the network, so the caller has to keep it alive for as long as the view is
  // used.
  explicit LoggingView(Network* network) : network_(network) {}

  std::vector<std::string> log;
  // Pauses count from 1, so 0 matches none of them and the run goes on to its end.
  int stopAt = 0;
  // Tests fill this in before the run starts, because ReadPickers hands out a reference to it.
  PickerTexts pickers;

  Network* LoadedNetwork() override { return network_; }
  const PickerTexts& ReadPickers() override {
    log.push_back("read");
    return pickers;
  }
  void Warn(std::string_view text) override { log.push_back("warn " + std::string(text)); }
  void ShowColumns(std::initializer_list<ColumnSpec> columns) override {
    std::string line = "columns";
    for (const ColumnSpec& c : columns) line += " " + std::string(c.title) + ":" + std::to_string(c.width);
    log.push_back(line);
  }
  void InsertRow(int index, std::string_view firstCell) override {
    log.push_back("row " + std::to_string(index) + " " + std::string(firstCell));
  }
  void SetCell(int row, int column, std::string_view text) override {
    log.push_back("cell " + std::to_string(row) + "," + std::to_string(column) + " " + std::string(text));
  }
  void ResetMarks() override {
    // The reset really happens as well as being logged, so the run works on cleared records.
    network_->ResetMarks();
    log.push_back("reset");
  }
  // Only the log learns of the mark; the road's colour in the network stays as it was.
  void MarkRoad(const City& a, const City& b) override { log.push_back("mark " + a.name + "-" + b.name); }
  void SetLevel(City& city, std::int32_t level) override {
    // The level goes into the city as well as the log, so anything that reads city.level sees the
    // value just set.
    city.level = level;
    log.push_back("level " + city.name + " " + std::to_string(level));
  }
  void SetCityColor(City& city, Color) override { log.push_back("colour " + city.name); }
  void TakeCity(const City& city, const City* from) override {
    // A start city comes with a null from, which gives "take X" rather than "take Y from X".
    log.push_back("take " + city.name + (from != nullptr ? " from " + from->name : ""));
  }
  void QueueCity(const City& city) override { log.push_back("queue " + city.name); }
  void RequestRepaint() override { log.push_back("repaint"); }
  void RepaintNow() override { log.push_back("paint now"); }
  bool Pause(std::string text) override {
    log.push_back("pause " + text);
    // The count goes up before the comparison, so stopAt = 2 makes the second call return false.
    // The text is logged first, which makes the stopping pause the last entry in the log.
    return ++pauses_ != stopAt;
  }

 private:
  Network* network_;
  int pauses_ = 0;
};

// The order of the lines matters to the expected logs: X gets its road to Y before its road to Z,
// so Y is queued and visited first.
std::unique_ptr<Network> Triangle() {
  auto network = std::make_unique<Network>();
  for (const char* line : {"X Y 5", "X Z 7", "Y Z 3"}) ParseRoadLine(line, *network);
  network->ResetMarks();
  return network;
}

TEST(StepView, ABreadthFirstRunTellsTheViewEachChangeInOrder) {
  const auto network = Triangle();
  LoggingView view(network.get());
  view.pickers.start = "X";
  BreadthFirstRun run(view);
  run.Run();
  // Y and Z get their level and their place in the queue only after X's pause. Z already has its
  // level from X when Y is visited, so the road Y-Z is not marked and Z's parent stays X.
  EXPECT_EQ(view.log, (std::vector<std::string>{"read",
                                                "reset",
                                                "columns City:110 From:110 Level:40",
                                                "level X 0",
                                                "queue X",
                                                "row 0 X",
                                                "cell 0,1 X",
                                                "cell 0,2 0",
                                                "repaint",
                                                "take X",
                                                "pause Visited X from X",
                                                "level Y 1",
                                                "queue Y",
                                                "level Z 1",
                                                "queue Z",
                                                "row 1 Y",
                                                "cell 1,1 X",
                                                "cell 1,2 1",
                                                "mark Y-X",
                                                "repaint",
                                                "take Y from X",
                                                "pause Visited Y from X",
                                                "row 2 Z",
                                                "cell 2,1 X",
                                                "cell 2,2 1",
                                                "mark Z-X",
                                                "repaint",
                                                "take Z from X",
                                                "pause Visited Z from X"}));
  // The queue is empty because each of the three cities queued was also taken.
  EXPECT_EQ(run.Pending(), 0u);
}

TEST(StepView, ARunStoppedAtAPauseLetsGoOfItsWorkingData) {
  {
    const auto network = Triangle();
    LoggingView view(network.get());
    view.pickers.start = "X";
    // X's pause is the first and Y's the second. Y and Z were queued together after X, so Z is
    // still waiting when the run stops.
    view.stopAt = 2;
    BreadthFirstRun run(view);
    run.Run();
    EXPECT_EQ(view.log.back(), "pause Visited Y from X");
    EXPECT_EQ(run.Pending(), 0u);  // Z was queued
  }
  {
    // A new network and view give the second run an empty log and a pause count that starts from
    // 0.
    const auto network = Triangle();
    LoggingView view(network.get());
    view.stopAt = 1;
    KruskalRun run(view);
    run.Run();
    // The shortest road comes first, so the 3 miles from Y to Z are handled before 5 and 7. The
    // start picker is left unset, and the log has no "read" entry because this run does not ask
    // for it.
    EXPECT_EQ(view.log,
              (std::vector<std::string>{"reset", "columns From:90 To:95 Length:60", "row 0 Y", "cell 0,1 Z",
                                        "cell 0,2 3 miles", "mark Y-Z", "repaint", "paint now",
                                        "take Z from Y", "pause Adding Y to Z -- 3 miles"}));
    EXPECT_EQ(run.Pending(), 0u);  // two roads were left in the heap
  }
}

TEST(StepView, NoStartCityIsAWarningAndNothingElse) {
  const auto network = Triangle();
  LoggingView view(network.get());
  view.pickers.start = "Nowhere";
  BreadthFirstRun run(view);
  run.Run();
  // The reset comes before the start city is looked up, and no "columns" entry follows, so a table
  // shown earlier would be left in place.
  EXPECT_EQ(view.log, (std::vector<std::string>{"read", "reset", "warn NO SUCH NODE IN LIST OF CITIES"}));
}

}  // namespace
}  // namespace velmar
