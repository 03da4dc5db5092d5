// The step record: every kind of change read back as written, undone in reverse with the values before, the
// steps that cannot be undone, the last step, and the size a breadth-first walk's step costs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/step_record.h"
#include "tests/core/network_text.h"
#include "tests/core/step_change_log.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

std::vector<std::string> Forward(const StepRecord& record, std::size_t step) {
  StepChangeLog log;
  record.ForEachChange(step, log);
  return log.lines;
}

std::vector<std::string> Undone(const StepRecord& record, std::size_t step) {
  StepChangeLog log;
  EXPECT_TRUE(record.UndoStep(step, log));
  return log.lines;
}

// Three steps: the start (columns, reset), a walk's step, and one with a text longer than a block.
void RecordThreeSteps(StepRecord& record, const std::string& longText) {
  record.Begin("before");
  record.ResetMarks();
  record.ClearList();
  record.InsertColumn(0, "City", platform::Alignment::Left, 110);
  record.InsertColumn(1, "Level", platform::Alignment::Right, 40);
  record.InsertRow(0, "A");
  record.SetCell(0, 1, "0", "");
  record.TakeCity(4, kNoId, true);
  record.SetStatus("Visited A from A");
  record.EndStep();

  record.SetCityLevel(7, 1, -1);
  record.QueueCity(7);
  record.SetCityLevel(1099511627776, -2147483647 - 1, 2147483647);  // the widest id and levels
  record.InsertRow(1, "");
  record.SetCell(1, 1, "1", "old");
  record.SetRoadColor(12, kHighlight, kGreen);
  record.SetCityColor(3, 0xABCDEF, kGreen);
  record.TakeCity(7, 12, true);
  record.SetStatus("Visited B from A");
  record.EndStep();

  record.InsertRow(2, longText);
  record.SetStatus(longText);
  record.EndStep();
  record.Finish();
}

TEST(StepRecord, EveryChangeReadsBackAsWritten) {
  const std::string longText = "abc" + std::string(200000, 'x') + "xyz";  // crosses block boundaries
  StepRecord record;
  RecordThreeSteps(record, longText);
  ASSERT_EQ(record.StepCount(), 3u);
  EXPECT_TRUE(record.Finished());
  EXPECT_EQ(
      Forward(record, 0),
      (std::vector<std::string>{"reset", "clear", "column 0 City left 110", "column 1 Level right 40",
                                "row 0 'A'", "cell 0,1 '0'", "take 4 none", "status 'Visited A from A'"}));
  EXPECT_EQ(Forward(record, 1),
            (std::vector<std::string>{"level 7 1", "queue 7", "level 1099511627776 -2147483648", "row 1 ''",
                                      "cell 1,1 '1'", "road 12 0", "city 3 11259375", "take 7 12",
                                      "status 'Visited B from A'"}));
  EXPECT_EQ(Forward(record, 2),
            (std::vector<std::string>{"row 2 'abc...xyz'(200006)", "status 'abc...xyz'(200006)"}));
  EXPECT_TRUE(Forward(record, 3).empty());  // no such step
  EXPECT_EQ(record.StatusAfter(0), "Visited A from A");
  EXPECT_EQ(record.StatusAfter(2), longText);
}

TEST(StepRecord, UndoingAStepVisitsTheValuesBeforeLastFirst) {
  StepRecord record;
  RecordThreeSteps(record, "long");
  EXPECT_EQ(Undone(record, 1),
            (std::vector<std::string>{"queue 7", "city 3 65280", "road 12 65280", "cell 1,1 'old'",
                                      "remove 1", "level 1099511627776 2147483647", "unqueue 7", "level 7 -1",
                                      "status 'Visited A from A'", "take 4 none"}));
  EXPECT_EQ(Undone(record, 2), (std::vector<std::string>{"remove 2", "status 'Visited B from A'"}));

  // The first step cleared the list and reset the marks: nothing before it can be shown again.
  EXPECT_FALSE(record.CanUndo(0));
  StepChangeLog log;
  EXPECT_FALSE(record.UndoStep(0, log));
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(record.CanUndo(3));
}

TEST(StepRecord, AStepThatResetsTheScreenBarsUndoingItAndEverythingBefore) {
  StepRecord record;
  record.Begin("");
  record.InsertRow(0, "a");
  record.EndStep();
  record.InsertRow(1, "b");
  record.EndStep();
  EXPECT_TRUE(record.CanUndo(0));  // rows alone can be taken back
  EXPECT_TRUE(record.CanUndo(1));
  record.ClearList();
  record.EndStep();
  record.InsertRow(0, "c");
  record.EndStep();
  EXPECT_FALSE(record.CanUndo(0));
  EXPECT_FALSE(record.CanUndo(1));
  EXPECT_FALSE(record.CanUndo(2));
  EXPECT_TRUE(record.CanUndo(3));
  // Without a status anywhere, the status goes back to what the command found.
  record.Begin("found");
  record.SetStatus("first");
  record.EndStep();
  record.InsertRow(0, "x");
  record.EndStep();
  record.SetStatus("third");
  record.EndStep();
  EXPECT_EQ(record.StatusAfter(1), "first");
  EXPECT_EQ(Undone(record, 2), (std::vector<std::string>{"status 'first'"}));
  EXPECT_EQ(Undone(record, 0), (std::vector<std::string>{"status 'found'"}));
}

// Steps copied from other records, several into one, read back as they were written there; the copy
// cannot be undone, and a step the other record does not have adds nothing.
TEST(StepRecord, CopiedStepsReadBackAsTheOriginals) {
  const std::string longText = "abc" + std::string(200000, 'x') + "xyz";
  StepRecord first;
  RecordThreeSteps(first, longText);
  StepRecord second;
  second.Begin("");
  second.SetRoadColor(5, kHighlight, kGreen);
  second.EndStep();

  StepRecord copy;
  copy.Begin("");
  copy.InsertRow(0, "own");
  copy.AppendStep(first, 0);
  copy.EndStep();
  copy.AppendStep(first, 2);  // begins and ends inside blocks of its own
  copy.AppendStep(first, 1);
  copy.AppendStep(second, 0);
  copy.AppendStep(second, 1);
  copy.EndStep();
  ASSERT_EQ(copy.StepCount(), 2u);
  std::vector<std::string> expected = {"row 0 'own'"};
  for (const auto& line : Forward(first, 0)) expected.push_back(line);
  EXPECT_EQ(Forward(copy, 0), expected);
  expected = Forward(first, 2);
  for (const auto& line : Forward(first, 1)) expected.push_back(line);
  expected.push_back("road 5 0");
  EXPECT_EQ(Forward(copy, 1), expected);
  EXPECT_FALSE(copy.CanUndo(0));
  EXPECT_FALSE(copy.CanUndo(1));
  EXPECT_EQ(copy.StatusAfter(1), "Visited B from A");
}

TEST(StepRecord, TheEndClosesTheLastStepOnlyWhenSomethingChangedAfterTheLastPause) {
  StepRecord record;
  record.Begin("");
  record.SetStatus("only pause");
  record.EndStep();
  record.Finish();
  EXPECT_EQ(record.StepCount(), 1u);

  record.Begin("");
  record.SetStatus("pause");
  record.EndStep();
  record.SetRoadColor(1, kHighlight, kGreen);
  record.Finish();
  EXPECT_EQ(record.StepCount(), 2u);
  EXPECT_EQ(Forward(record, 1), (std::vector<std::string>{"road 1 0"}));

  record.Begin("");
  EXPECT_EQ(record.StepCount(), 0u);
  EXPECT_TRUE(record.Empty());
  EXPECT_FALSE(record.Finished());
  EXPECT_EQ(record.ByteSize(), 0u);
}

// A breadth-first walk keeps each of its steps in well under 100 bytes: its row, cells, road, levels, queue,
// focus and status text.
TEST(StepRecord, ABreadthFirstWalksStepCostsUnderAHundredBytes) {
  // A random tree over every city, with as many roads again between random cities: three roads a city.
  std::mt19937 random(7);
  constexpr int kCities = 20000;
  std::string mileage;
  for (int i = 1; i < kCities; ++i) {
    for (const int other : {std::uniform_int_distribution<int>(0, i - 1)(random),
                            std::uniform_int_distribution<int>(0, kCities - 1)(random)}) {
      mileage += testing::NumberedName('C', i) + " " + testing::NumberedName('C', other) + " " +
                 std::to_string(std::uniform_int_distribution<int>(1, 900)(random)) + "\n";
    }
  }
  testing::WindowFixture fx;
  fx.Open(mileage);
  fx.window.startPicker.TypeText(testing::NumberedName('C', 0));
  fx.Run(command::kBreadthFirst);
  ASSERT_EQ(fx.logic.StepCount(), static_cast<std::size_t>(kCities));
  const double bytesPerStep = static_cast<double>(fx.logic.Record().ByteSize()) / kCities;
  EXPECT_LT(bytesPerStep, 100.0);
  RecordProperty("bytes_per_step", std::to_string(bytesPerStep));
}

}  // namespace
}  // namespace velmar
