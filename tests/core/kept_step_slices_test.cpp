// Steps shown a slice at a time with the window's events handled between: the kept steps shown again after
// Backs (by Run to End, by the end of a wait that its input budget spent) and a step of very many changes.
// Shown in slices they leave the screen as shown at once, step by step; a cancel leaves the window at a kept
// step, whole, as if stepped there one at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "screen_snapshot.h"
#include "window_fixture.h"

namespace velmar {
namespace {

using testing::Capture;
using testing::RunStraight;
using testing::StraightRun;
using testing::TempDir;
using testing::WindowFixture;

std::string ShortMap() {
  return std::string(VELMAR_TEST_DATA) + "/short.aaa";
}

// Every replay in slices of two steps each, however few its changes.
void SliceEverything(WindowFixture& fx) {
  fx.logic.SetSliceAbove(0);
  fx.window.slicedWork.piecesPerSlice = 2;
}

// A cancel at the end of the first slice (as a user pressing Cancel in the busy box), none after.
void CancelOnce(WindowFixture& fx) {
  fx.window.slicedWork.onSlice = [&fx](const platform::SlicedWork::Progress&) {
    fx.window.slicedWork.onSlice = nullptr;
    return false;
  };
}

class KeptStepSlices : public ::testing::TestWithParam<CommandId> {
 protected:
  // The command continued to its sixth pause, then Back to its first: five kept steps ahead.
  void StepSixThenBackToOne(WindowFixture& fx) {
    fx.OpenPath(ShortMap());
    fx.window.pauseHost.waitForUser = true;
    fx.Run(GetParam());
    for (int i = 0; i < 5; ++i) fx.logic.OnCommand(command::kContinue);
    ASSERT_EQ(fx.logic.ShownStep(), 6u);
    for (int i = 0; i < 5; ++i) fx.logic.OnCommand(command::kStepBack);
    ASSERT_EQ(fx.logic.ShownStep(), 1u);
    ASSERT_TRUE(fx.logic.Paused());
    SliceEverything(fx);
  }
  void ExpectWaitingAt(WindowFixture& fx, const StraightRun& straight, std::size_t step) {
    EXPECT_TRUE(fx.logic.Paused());
    EXPECT_TRUE(fx.logic.RunActive());
    EXPECT_EQ(fx.logic.ShownStep(), step);
    EXPECT_EQ(Capture(fx), straight.pauses[step - 1]);
    EXPECT_TRUE(fx.window.continueButton.IsEnabled());
    EXPECT_FALSE(fx.window.okButton.IsEnabled());
  }
};

INSTANTIATE_TEST_SUITE_P(SteppedCommands, KeptStepSlices,
                         ::testing::Values(command::kBreadthFirst, command::kDepthFirstPreorder,
                                           command::kKruskal, command::kPrim));

TEST_P(KeptStepSlices, RunToEndShowsTheKeptStepsInSlicesAndEndsAsTheStraightRun) {
  const StraightRun straight = RunStraight(ShortMap(), GetParam());
  ASSERT_GE(straight.pauses.size(), 7u);
  WindowFixture fx;
  StepSixThenBackToOne(fx);
  fx.logic.OnCommand(command::kRunToEnd);
  // The kept steps' replay, then the run's own steps.
  EXPECT_EQ(fx.window.slicedWork.labels.size(), 2u);
  EXPECT_FALSE(fx.logic.RunActive());
  EXPECT_EQ(Capture(fx), straight.end);
  fx.logic.OnCommand(command::kStepBack);
  EXPECT_EQ(Capture(fx), straight.pauses[straight.pauses.size() - 2]);
}

TEST_P(KeptStepSlices, ACancelMidReplayWaitsAtTheKeptStepReachedWhole) {
  const StraightRun straight = RunStraight(ShortMap(), GetParam());
  ASSERT_GE(straight.pauses.size(), 7u);
  WindowFixture fx;
  StepSixThenBackToOne(fx);
  CancelOnce(fx);
  fx.logic.OnCommand(command::kRunToEnd);
  // One slice of two kept steps, then the cancel.
  ExpectWaitingAt(fx, straight, 3);
  EXPECT_EQ(fx.logic.StepCount(), 6u);  // the kept steps ahead are still there
  EXPECT_TRUE(fx.logic.CanGoBack());

  // From there, as if stepped there one at a time.
  fx.logic.OnCommand(command::kContinue);
  ExpectWaitingAt(fx, straight, 4);
  fx.logic.OnCommand(command::kStepBack);
  ExpectWaitingAt(fx, straight, 3);
  fx.logic.OnCommand(command::kRunToEnd);
  EXPECT_FALSE(fx.logic.RunActive());
  EXPECT_EQ(Capture(fx), straight.end);
}

TEST_P(KeptStepSlices, TheInputBudgetsGoOnShowsTheKeptStepsThenTheNextStep) {
  const StraightRun straight = RunStraight(ShortMap(), GetParam());
  ASSERT_GE(straight.pauses.size(), 8u);
  WindowFixture fx;
  StepSixThenBackToOne(fx);
  fx.logic.OnPauseInputSpent();
  EXPECT_FALSE(fx.logic.Paused());
  fx.logic.GoOnAfterInputSpent();
  ExpectWaitingAt(fx, straight, 7);
  // The kept steps shown again, then the next step (here every step's changes are shown in slices).
  EXPECT_EQ(fx.window.slicedWork.labels.size(), 2u);
}

TEST_P(KeptStepSlices, ACancelDuringTheInputBudgetsGoOnWaitsAtTheKeptStepReached) {
  const StraightRun straight = RunStraight(ShortMap(), GetParam());
  ASSERT_GE(straight.pauses.size(), 8u);
  WindowFixture fx;
  StepSixThenBackToOne(fx);
  CancelOnce(fx);
  fx.logic.OnPauseInputSpent();
  fx.logic.GoOnAfterInputSpent();
  ExpectWaitingAt(fx, straight, 3);
  fx.logic.OnCommand(command::kRunToEnd);
  EXPECT_EQ(Capture(fx), straight.end);
}

// A star, C0000 in its middle: Dijkstra to all cities from there shows one step of thousands of highlights
// and levels (and a row a city).
std::string Star(const TempDir& dir, int cities) {
  std::string mileage;
  for (int i = 1; i < cities; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "C0000 C%04d %d\n", i, i % 9 + 1);
    mileage += line;
  }
  return dir.Write("star.aaa", mileage);
}

struct OneBigStep {
  testing::Screen screen;
  std::size_t steps = 0;
  int slices = 0;
};

OneBigStep DijkstraToAllCities(const std::string& path, std::uint64_t sliceAbove, bool cancel) {
  WindowFixture fx;
  fx.OpenPath(path);
  fx.logic.SetSliceAbove(sliceAbove);
  fx.window.slicedWork.piecesPerSlice = 1;
  if (cancel) CancelOnce(fx);
  fx.window.startPicker.TypeText("C0000");
  fx.window.destinationPicker.TypeText("all cities");
  fx.Run(command::kDijkstra);
  EXPECT_FALSE(fx.logic.RunActive());
  return {Capture(fx), fx.logic.ShownStep(), fx.window.slicedWork.slices};
}

TEST(BigStepSlices, AStepOfThousandsOfChangesShownInSlicesEqualsItShownAtOnce) {
  TempDir dir;
  const std::string star = Star(dir, 6000);
  const OneBigStep atOnce = DijkstraToAllCities(star, UINT64_MAX, false);
  ASSERT_EQ(atOnce.slices, 0);
  ASSERT_GE(atOnce.screen.highlighted.size(), 5000u);
  const OneBigStep sliced = DijkstraToAllCities(star, 0, false);
  EXPECT_GE(sliced.slices, 2);  // a slice every 4096 changes
  EXPECT_EQ(sliced.screen, atOnce.screen);
  EXPECT_EQ(sliced.steps, atOnce.steps);
  // Cancelled after its first slice, the step is still shown whole: the window is never half a step.
  const OneBigStep cancelled = DijkstraToAllCities(star, 0, true);
  EXPECT_EQ(cancelled.slices, 1);
  EXPECT_EQ(cancelled.screen, atOnce.screen);
  EXPECT_EQ(cancelled.steps, atOnce.steps);
}

}  // namespace
}  // namespace velmar
