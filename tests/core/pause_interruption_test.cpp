// A command chosen during a step's pause: the paused command stops there, keeping what it showed and leaving
// the road heap and city queue empty, and the chosen one then runs as on a fresh start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/network_text.h"
#include "tests/core/step_recorder.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::StepRecorder;
using testing::Table;
using testing::WindowFixture;

std::string ShortMap() {
  return std::string(VELMAR_TEST_DATA) + "/short.aaa";
}

struct PausedCommand {
  const char* name;
  CommandId command;
};

const std::vector<PausedCommand> kStepPaced = {
    {"preorder", command::kDepthFirstPreorder},
    {"postorder", command::kDepthFirstPostorder},
    {"breadth-first", command::kBreadthFirst},
    {"Kruskal", command::kKruskal},
    {"Prim", command::kPrim},
};

// Pauses the command gives on the short map when nothing interrupts it.
std::size_t FullRunPauses(CommandId commandId) {
  WindowFixture fx;
  fx.OpenPath(ShortMap());
  fx.Run(commandId);
  return static_cast<std::size_t>(fx.window.pauseHost.waits);
}

TEST(PauseInterruption, StoppedCommandKeepsItsRowsMarksAndHighlightsAndEmptiesHeapAndQueue) {
  for (const PausedCommand& paused : kStepPaced) {
    const std::size_t last = FullRunPauses(paused.command);
    for (const std::size_t stopAt : {std::size_t{1}, std::size_t{3}, last}) {
      SCOPED_TRACE(std::string(paused.name) + " stopped at pause " + std::to_string(stopAt));
      WindowFixture fx;
      fx.OpenPath(ShortMap());
      StepRecorder steps(fx);
      steps.onPause = [&](int n) {
        // File > City List, whose dialog the user then cancels: it changes nothing the paused command showed.
        if (static_cast<std::size_t>(n) == stopAt) fx.logic.OnCommand(command::kCityList);
      };
      steps.Run(paused.command);
      ASSERT_EQ(steps.pauses.size(), stopAt);
      const testing::Pause& at = steps.pauses.back();
      EXPECT_EQ(fx.Rows().size(), at.rows);
      EXPECT_EQ(testing::HighlightedRoads(fx.logic.CurrentNetwork()), at.highlighted);
      EXPECT_EQ(testing::Levels(fx.logic.CurrentNetwork()), at.levels);
      EXPECT_EQ(steps.InvalidationsSinceStart(), at.invalidations);  // nothing after the stop
      EXPECT_EQ(fx.logic.CurrentRun(), nullptr);                     // its heap or queue went with it
      EXPECT_FALSE(fx.logic.CommandRunning());
      EXPECT_TRUE(fx.window.okButton.IsEnabled());
    }
  }
}

// The command chosen during its own pause runs like a fresh run: same rows and pauses.
TEST(PauseInterruption, TheSameCommandChosenDuringItsPauseRunsAsIfFresh) {
  for (const PausedCommand& paused : kStepPaced) {
    SCOPED_TRACE(paused.name);
    WindowFixture fresh;
    fresh.OpenPath(ShortMap());
    StepRecorder freshSteps(fresh);
    freshSteps.Run(paused.command);

    WindowFixture fx;
    fx.OpenPath(ShortMap());
    StepRecorder steps(fx);
    constexpr int kStopAt = 4;
    const CommandRun* runAtSecondRunsFirstPause = nullptr;
    bool secondRunPaused = false;
    steps.onPause = [&](int n) {
      if (n == kStopAt) fx.logic.OnCommand(paused.command);
      if (n == kStopAt + 1) {
        secondRunPaused = true;
        runAtSecondRunsFirstPause = fx.logic.CurrentRun();
      }
    };
    steps.Run(paused.command);

    EXPECT_EQ(fx.Rows(), fresh.Rows());
    ASSERT_EQ(steps.pauses.size(), kStopAt + freshSteps.pauses.size());
    for (std::size_t k = 0; k < freshSteps.pauses.size(); ++k) {
      const testing::Pause& second = steps.pauses[kStopAt + k];
      EXPECT_EQ(second.text, freshSteps.pauses[k].text) << "pause " << k + 1;
      EXPECT_EQ(second.highlighted, freshSteps.pauses[k].highlighted) << "pause " << k + 1;
      EXPECT_EQ(second.levels, freshSteps.pauses[k].levels) << "pause " << k + 1;
    }
    // The second run computed its steps before its first pause was shown: its queue or heap is gone.
    EXPECT_TRUE(secondRunPaused);
    EXPECT_EQ(runAtSecondRunsFirstPause, nullptr);
  }
}

TEST(PauseInterruption, OpenChosenDuringAPauseLoadsTheNewNetworkAfterTheCommandStopped) {
  for (const PausedCommand& paused : kStepPaced) {
    SCOPED_TRACE(paused.name);
    WindowFixture fx;
    const std::string other = fx.dir.Write("other.aaa", "Ua Ub 1\nUb Uc 2\n");
    fx.OpenPath(ShortMap());
    StepRecorder steps(fx);
    steps.onPause = [&](int n) {
      if (n != 2) return;
      fx.window.fileDialogs.answers = {other};
      fx.logic.OnCommand(command::kOpen);
    };
    steps.Run(paused.command);
    EXPECT_EQ(steps.pauses.size(), 2u);
    ASSERT_NE(fx.logic.CurrentNetwork(), nullptr);
    EXPECT_EQ(fx.logic.CurrentNetwork()->CityCount(), 3u);
    EXPECT_NE(fx.CityNamed("Ub"), nullptr);
    EXPECT_EQ(fx.logic.CurrentRun(), nullptr);

    // The new network works for the same command.
    steps.onPause = nullptr;
    fx.window.startPicker.TypeText("Ua");
    steps.Run(paused.command);
    EXPECT_EQ(fx.Rows().size(),
              paused.command == command::kKruskal || paused.command == command::kPrim ? 2u : 3u);
  }
}

TEST(PauseInterruption, ADepthFirstWalkDeepInALongChainStopsAtOnce) {
  constexpr int kCities = 5000;
  for (const CommandId walk : {command::kDepthFirstPreorder, command::kDepthFirstPostorder}) {
    WindowFixture fx;
    fx.Open(testing::ChainMileage(kCities));
    fx.window.startPicker.TypeText(testing::NumberedName('C', 0));
    int pauses = 0;
    fx.window.pauseHost.onWait = [&] {
      if (++pauses == kCities / 2) {
        fx.window.fileDialogs.answers = {fx.dir.Write("small.aaa", "Ua Ub 1\n")};
        fx.logic.OnCommand(command::kOpen);
      }
    };
    fx.Run(walk);
    EXPECT_EQ(pauses, kCities / 2);
    EXPECT_EQ(fx.window.resultList.RowCount(), kCities / 2);
    EXPECT_EQ(fx.logic.CurrentNetwork()->CityCount(), 2u);
  }
}

}  // namespace
}  // namespace velmar
