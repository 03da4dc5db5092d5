// Run to End a slice of steps at a time, as the window runs it between turns of its event loop: it ends as
// the straight run ends, Back after it shows the last pause, and a cancel between slices leaves the window
// waiting at the pause of the step shown last, from which Continue and Run to End go on.
#include <gtest/gtest.h>

#include "screen_snapshot.h"
#include "window_fixture.h"

namespace velmar {
namespace {

using testing::Capture;
using testing::RunStraight;
using testing::StraightRun;
using testing::WindowFixture;

std::string ShortMap() {
  return std::string(VELMAR_TEST_DATA) + "/short.aaa";
}

class RunToEndSlices : public ::testing::TestWithParam<CommandId> {
 protected:
  // The command run up to its first pause, where the window waits for its user.
  void StartAtFirstPause(WindowFixture& fx) {
    fx.OpenPath(ShortMap());
    fx.window.pauseHost.waitForUser = true;
    fx.window.slicedWork.piecesPerSlice = 2;
    fx.Run(GetParam());
    ASSERT_TRUE(fx.logic.Paused());
    ASSERT_EQ(fx.logic.ShownStep(), 1u);
  }
};

INSTANTIATE_TEST_SUITE_P(SteppedCommands, RunToEndSlices,
                         ::testing::Values(command::kBreadthFirst, command::kDepthFirstPreorder,
                                           command::kKruskal, command::kPrim));

TEST_P(RunToEndSlices, EndAsTheStraightRunAndBackShowsTheLastPause) {
  const StraightRun straight = RunStraight(ShortMap(), GetParam());
  ASSERT_GE(straight.pauses.size(), 6u);
  WindowFixture fx;
  StartAtFirstPause(fx);
  fx.logic.OnCommand(command::kRunToEnd);
  EXPECT_GT(fx.window.slicedWork.slices, 2);
  ASSERT_EQ(fx.window.slicedWork.labels.size(), 1u);
  EXPECT_FALSE(fx.logic.Paused());
  EXPECT_FALSE(fx.logic.RunActive());
  EXPECT_EQ(Capture(fx), straight.end);
  EXPECT_GT(fx.window.mapSurface.invalidations, 0);  // the map repainted at the end

  fx.logic.OnCommand(command::kStepBack);
  EXPECT_EQ(Capture(fx), straight.pauses[straight.pauses.size() - 2]);
  fx.logic.OnCommand(command::kContinue);
  EXPECT_EQ(Capture(fx), straight.end);
  EXPECT_FALSE(fx.window.continueButton.IsEnabled());
}

TEST_P(RunToEndSlices, ACancelBetweenSlicesWaitsAtTheStepShownLast) {
  const StraightRun straight = RunStraight(ShortMap(), GetParam());
  ASSERT_GE(straight.pauses.size(), 6u);
  WindowFixture fx;
  StartAtFirstPause(fx);
  int slices = 0;
  fx.window.slicedWork.onSlice = [&](const platform::SlicedWork::Progress&) { return ++slices < 2; };
  fx.logic.OnCommand(command::kRunToEnd);
  // Two slices of two steps each after the first pause.
  EXPECT_TRUE(fx.logic.Paused());
  EXPECT_TRUE(fx.logic.RunActive());
  EXPECT_EQ(fx.logic.ShownStep(), 5u);
  EXPECT_EQ(Capture(fx), straight.pauses[4]);
  EXPECT_TRUE(fx.window.continueButton.IsEnabled());
  EXPECT_FALSE(fx.window.okButton.IsEnabled());

  fx.logic.OnCommand(command::kStepBack);
  EXPECT_EQ(Capture(fx), straight.pauses[3]);
  fx.logic.OnCommand(command::kContinue);
  fx.logic.OnCommand(command::kContinue);
  EXPECT_EQ(Capture(fx), straight.pauses[5]);
  fx.window.slicedWork.onSlice = nullptr;
  fx.logic.OnCommand(command::kRunToEnd);
  EXPECT_FALSE(fx.logic.RunActive());
  EXPECT_EQ(Capture(fx), straight.end);
}

}  // namespace
}  // namespace velmar
