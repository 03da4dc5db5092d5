// Back, Continue, Run to End and Play through the steps a command kept: every step shown again is the step
// first shown, the live command goes on from where it paused, and a finished or stopped command leaves what
// a straight run leaves.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/core/chain_network.h"
#include "tests/core/screen_snapshot.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::Capture;
using testing::RunStraight;
using testing::Screen;
using testing::StraightRun;
using testing::WindowFixture;

std::string ShortMap() {
  return std::string(VELMAR_TEST_DATA) + "/short.aaa";
}

struct SteppedCommand {
  const char* name;
  CommandId command;
};

void PrintTo(const SteppedCommand& c, std::ostream* out) {
  *out << c.name;
}

class SteppedCommands : public ::testing::TestWithParam<SteppedCommand> {};

INSTANTIATE_TEST_SUITE_P(EveryPausingCommand, SteppedCommands,
                         ::testing::Values(SteppedCommand{"preorder", command::kDepthFirstPreorder},
                                           SteppedCommand{"postorder", command::kDepthFirstPostorder},
                                           SteppedCommand{"breadthFirst", command::kBreadthFirst},
                                           SteppedCommand{"kruskal", command::kKruskal},
                                           SteppedCommand{"prim", command::kPrim}),
                         [](const auto& info) { return std::string(info.param.name); });

// At every pause: back to the first pause one step at a time, then forward again, each screen exactly the
// straight run's; the command then goes on and ends as the straight run does.
TEST_P(SteppedCommands, BackAndContinueShowEveryKeptPauseAsFirstShown) {
  const StraightRun straight = RunStraight(ShortMap(), GetParam().command);
  ASSERT_GE(straight.pauses.size(), 4u);

  WindowFixture fx;
  fx.OpenPath(ShortMap());
  std::size_t live = 0;
  fx.window.pauseHost.onWait = [&] {
    ++live;
    SCOPED_TRACE("live pause " + std::to_string(live));
    ASSERT_EQ(Capture(fx), straight.pauses[live - 1]);
    EXPECT_TRUE(fx.logic.Paused());
    EXPECT_EQ(fx.logic.ShownStep(), live);
    EXPECT_EQ(fx.logic.StepCount(), live);
    for (std::size_t shown = live - 1; shown >= 1; --shown) {
      ASSERT_TRUE(fx.logic.CanGoBack());
      fx.logic.OnCommand(command::kStepBack);
      EXPECT_EQ(fx.logic.ShownStep(), shown);
      ASSERT_EQ(Capture(fx), straight.pauses[shown - 1]) << "back to " << shown;
    }
    EXPECT_FALSE(fx.logic.CanGoBack());
    fx.logic.OnCommand(command::kStepBack);  // nothing before the first pause
    EXPECT_EQ(Capture(fx), straight.pauses[0]);
    for (std::size_t shown = 2; shown <= live; ++shown) {
      fx.logic.OnCommand(command::kContinue);
      EXPECT_TRUE(fx.logic.Paused());  // a kept step, not yet the live command
      ASSERT_EQ(Capture(fx), straight.pauses[shown - 1]) << "forward to " << shown;
    }
  };
  fx.Run(GetParam().command);
  EXPECT_EQ(live, straight.pauses.size());
  EXPECT_EQ(Capture(fx), straight.end);
  EXPECT_FALSE(fx.logic.CommandRunning());
}

// Back a few steps, then Run to End: the kept steps are shown again, the rest runs without a wait, and the
// end is the straight run's, pickers and status text included. The finished record can still be stepped.
// A window told to keep no steps shows every pause and the end exactly as one that keeps them, and its
// record stays empty: nothing to go back over.
TEST_P(SteppedCommands, KeepingNoStepsShowsTheSameAndKeepsNothing) {
  const StraightRun kept = RunStraight(ShortMap(), GetParam().command);
  ASSERT_GE(kept.pauses.size(), 4u);
  WindowFixture fx;
  fx.logic.KeepSteps(false);
  fx.OpenPath(ShortMap());
  std::vector<Screen> pauses;
  fx.window.pauseHost.onWait = [&] {
    pauses.push_back(Capture(fx));
    EXPECT_FALSE(fx.logic.CanGoBack());
  };
  fx.Run(GetParam().command);
  EXPECT_EQ(pauses, kept.pauses);
  EXPECT_EQ(Capture(fx), kept.end);
  EXPECT_TRUE(fx.logic.Record().Empty());
  EXPECT_EQ(fx.logic.Record().ByteSize(), 0u);

  // Keeping again, the next run keeps its steps.
  fx.logic.KeepSteps(true);
  fx.window.pauseHost.onWait = nullptr;
  fx.Run(GetParam().command);
  EXPECT_GE(fx.logic.StepCount(), kept.pauses.size());
}

TEST_P(SteppedCommands, RunToEndFromAnEarlierStepFinishesWithoutWaiting) {
  const StraightRun straight = RunStraight(ShortMap(), GetParam().command);

  WindowFixture fx;
  fx.OpenPath(ShortMap());
  int waits = 0;
  fx.window.pauseHost.onWait = [&] {
    if (++waits != 3) return;
    fx.logic.OnCommand(command::kStepBack);
    fx.logic.OnCommand(command::kStepBack);
    fx.logic.OnCommand(command::kRunToEnd);
    EXPECT_FALSE(fx.logic.Paused());
  };
  fx.Run(GetParam().command);
  EXPECT_EQ(waits, 3);
  EXPECT_EQ(Capture(fx), straight.end);
  EXPECT_EQ(fx.window.statusField.GetText(), straight.pauses.back().status);
  EXPECT_TRUE(fx.window.okButton.IsEnabled());
  EXPECT_FALSE(fx.window.continueButton.IsEnabled());
  EXPECT_EQ(fx.logic.StepCount(), straight.pauses.size());
  EXPECT_EQ(fx.logic.ShownStep(), fx.logic.StepCount());

  // Back from the end: Continue is on while there is a kept step ahead, and off again at the end.
  fx.logic.OnCommand(command::kStepBack);
  EXPECT_EQ(Capture(fx), straight.pauses[straight.pauses.size() - 2]);
  EXPECT_TRUE(fx.window.continueButton.IsEnabled());
  fx.logic.OnCommand(command::kRunToEnd);
  EXPECT_EQ(Capture(fx), straight.end);
  EXPECT_FALSE(fx.window.continueButton.IsEnabled());
  fx.logic.OnCommand(command::kStepBack);
  fx.logic.OnCommand(command::kStepBack);
  EXPECT_TRUE(fx.window.continueButton.IsEnabled());
  fx.logic.OnCommand(command::kContinue);
  EXPECT_TRUE(fx.window.continueButton.IsEnabled());
  fx.logic.OnCommand(command::kContinue);
  EXPECT_EQ(fx.logic.ShownStep(), fx.logic.StepCount());
  EXPECT_FALSE(fx.window.continueButton.IsEnabled());
}

// Play continues at every tick until nothing is left, at the chosen speed; Back pauses it.
TEST_P(SteppedCommands, PlayContinuesAtEveryTickToTheEnd) {
  const StraightRun straight = RunStraight(ShortMap(), GetParam().command);

  WindowFixture fx;
  fx.OpenPath(ShortMap());
  std::vector<Screen> seen;
  fx.window.pauseHost.onWait = [&] {
    seen.push_back(Capture(fx));
    if (seen.size() == 1) {
      fx.logic.OnCommand(command::kPlayPause);
      EXPECT_TRUE(fx.logic.Playing());
    }
    fx.logic.Tick();  // the play timer, once per pause here
    EXPECT_FALSE(fx.logic.Paused());
  };
  fx.Run(GetParam().command);
  EXPECT_EQ(seen, straight.pauses);
  EXPECT_EQ(Capture(fx), straight.end);
  EXPECT_FALSE(fx.logic.Playing());  // nothing left to show

  // On the finished record: back three steps, then play them forward again, the first step at once and
  // then one per tick.
  for (int i = 0; i < 3; ++i) fx.logic.OnCommand(command::kStepBack);
  fx.logic.OnCommand(command::kPlayPause);
  ASSERT_TRUE(fx.logic.Playing());
  EXPECT_EQ(Capture(fx), straight.pauses[straight.pauses.size() - 3]);
  fx.logic.Tick();
  EXPECT_EQ(Capture(fx), straight.pauses[straight.pauses.size() - 2]);
  fx.logic.OnCommand(command::kStepBack);  // Back pauses the play
  EXPECT_FALSE(fx.logic.Playing());
  fx.logic.Tick();
  EXPECT_EQ(Capture(fx), straight.pauses[straight.pauses.size() - 3]);
  fx.logic.OnCommand(command::kPlayPause);
  for (int i = 0; i < 10; ++i) fx.logic.Tick();
  EXPECT_EQ(Capture(fx), straight.end);
  EXPECT_FALSE(fx.logic.Playing());
}

// A command computes all of its steps before it shows the first, where the window's long work runs: the
// pickers are read as the command starts; a cancel while it computes leaves the screen as the command found
// it, and no step to go to.
TEST(StepNavigation, ARunComputedAwayFromTheWindowReadsThePickersAtItsStartAndCancelsWhole) {
  WindowFixture fx;
  fx.Open(testing::ChainMileage(3000));
  fx.window.startPicker.TypeText("C000000");
  fx.Run(command::kListRoadsFromStartCity);
  const Screen listed = Capture(fx);
  const std::vector<std::string> labelsBefore = fx.window.runWork.labels;

  int reports = 0;
  fx.window.runWork.onProgress = [&](std::uint64_t, std::uint64_t) { return ++reports < 2; };
  fx.window.startPicker.TypeText("C000010");
  fx.Run(command::kBreadthFirst);
  EXPECT_EQ(fx.window.runWork.labels.size(), labelsBefore.size() + 1);
  EXPECT_EQ(fx.window.runWork.labels.back(), "Running Traverse > Breadth-first");
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(Capture(fx), listed);
  EXPECT_EQ(fx.logic.StepCount(), 0u);
  EXPECT_EQ(fx.window.pauseHost.waits, 0);
  EXPECT_FALSE(fx.logic.CommandRunning());

  // Not cancelled: the start read when the command began, whatever the picker says at its pauses.
  fx.window.runWork.onProgress = nullptr;
  std::vector<std::string> starts;
  std::vector<std::string> pickerTexts;
  fx.window.pauseHost.onWait = [&] {
    starts.push_back(fx.window.resultList.CellText(0, 0));
    pickerTexts.push_back(fx.window.startPicker.Text());  // each pause writes back the text read
    fx.window.startPicker.TypeText("C000020");
  };
  fx.Run(command::kBreadthFirst);
  ASSERT_EQ(starts.size(), 3000u);
  EXPECT_EQ(starts.front(), "C000010");
  EXPECT_EQ(starts.back(), "C000010");
  EXPECT_EQ(pickerTexts.front(), "C000010 0.00 0.00");  // its entry in the picker
  EXPECT_EQ(pickerTexts.back(), "C000010 0.00 0.00");
}

TEST(StepNavigation, PlaySpeedsAndTheirIntervals) {
  WindowFixture fx;
  struct Case {
    CommandId command;
    int milliseconds;
  };
  for (const Case& c : {Case{command::kPlaySpeed4, 250}, Case{command::kPlaySpeed2, 500},
                        Case{command::kPlaySpeed1, 1000}, Case{command::kPlaySpeedHalf, 2000}}) {
    fx.logic.OnCommand(c.command);
    EXPECT_EQ(fx.logic.PlayIntervalMilliseconds(), c.milliseconds);
  }
  for (const double nonsense :
       {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    fx.logic.SetPlaySpeed(nonsense);
    EXPECT_EQ(fx.logic.PlayIntervalMilliseconds(), 2000);
  }
}

// Breadth-first on A-B, A-C, B-D from A: each pause knows the city it took, the road it came by and the
// cities queued behind it, and Back brings them back.
TEST(StepNavigation, TheFocusFollowsTheShownStep) {
  WindowFixture fx;
  fx.Open("A B 1\nA C 2\nB D 3\n");
  fx.window.startPicker.TypeText("A");
  const Network* network = nullptr;
  const auto id = [&](const char* name) { return Network::CityId(*fx.CityNamed(name)); };
  const auto road = [&](const char* a, const char* b) {
    return Network::RoadId(*Network::FindRoad(*fx.CityNamed(a), *fx.CityNamed(b)));
  };
  struct Focus {
    std::size_t city;
    std::size_t road;
    std::vector<std::size_t> queued;
    bool operator==(const Focus&) const = default;
  };
  const auto focus = [&] {
    const StepFocus& f = fx.logic.ShownFocus();
    Focus now{f.city, f.road, {}};
    for (std::size_t c = 0; c < network->CityCount(); ++c)
      if (f.IsQueued(c)) now.queued.push_back(c);
    return now;
  };
  int pause = 0;
  fx.window.pauseHost.onWait = [&] {
    network = fx.logic.CurrentNetwork();
    ++pause;
    const Focus expected[] = {{id("A"), kNoId, {}},
                              {id("B"), road("A", "B"), {id("C")}},
                              {id("C"), road("A", "C"), {id("D")}},
                              {id("D"), road("B", "D"), {}}};
    EXPECT_EQ(focus(), expected[pause - 1]) << "pause " << pause;
    if (pause == 4) {
      fx.logic.OnCommand(command::kStepBack);
      EXPECT_EQ(focus(), expected[2]);
      fx.logic.OnCommand(command::kStepBack);
      EXPECT_EQ(focus(), expected[1]);
      fx.logic.OnCommand(command::kContinue);
      EXPECT_EQ(focus(), expected[2]);
    }
  };
  fx.Run(command::kBreadthFirst);
  EXPECT_EQ(pause, 4);
  EXPECT_EQ(fx.logic.ShownFocus().city, id("D"));
}

// The Step menu with nothing to step: before any network, after a command without pauses, after Open.
TEST(StepNavigation, NothingToStepChangesNothing) {
  const std::vector<CommandId> stepCommands = {command::kStepBack, command::kContinue, command::kRunToEnd,
                                               command::kPlayPause};
  WindowFixture fx;
  const auto pressAll = [&] {
    const Screen before = Capture(fx);
    for (CommandId id : stepCommands) fx.logic.OnCommand(id);
    fx.logic.Tick();
    EXPECT_EQ(Capture(fx), before);
    EXPECT_FALSE(fx.logic.CanGoBack());
    EXPECT_FALSE(fx.logic.Playing());
  };
  pressAll();
  fx.Run(command::kKruskal);  // no network: the columns only
  pressAll();
  fx.OpenPath(ShortMap());
  EXPECT_EQ(fx.logic.StepCount(), 0u);
  pressAll();
  fx.Run(command::kTopologicalSort);  // one step, no pause
  EXPECT_EQ(fx.logic.StepCount(), 1u);
  pressAll();
  EXPECT_EQ(fx.window.pauseHost.waits, 0);
}

// Open chosen while an earlier step is shown: the paused command catches up and stops, its record goes with
// the old network, and stepping afterwards touches nothing of it.
TEST(StepNavigation, OpenDuringAPauseForgetsTheStepsOfTheOldNetwork) {
  WindowFixture fx;
  const std::string other = fx.dir.Write("other.aaa", "Ua Ub 1\nUb Uc 2\n");
  fx.OpenPath(ShortMap());
  int waits = 0;
  fx.window.pauseHost.onWait = [&] {
    if (++waits != 4) return;
    fx.logic.OnCommand(command::kStepBack);
    fx.logic.OnCommand(command::kStepBack);
    fx.window.fileDialogs.answers = {other};
    fx.logic.OnCommand(command::kOpen);
    fx.logic.OnCommand(command::kStepBack);  // the pause is ending: ignored
  };
  fx.Run(command::kKruskal);
  EXPECT_EQ(waits, 4);
  ASSERT_NE(fx.CityNamed("Ub"), nullptr);
  EXPECT_EQ(fx.logic.StepCount(), 0u);
  EXPECT_EQ(fx.logic.ShownStep(), 0u);
  EXPECT_EQ(fx.logic.ShownFocus().city, kNoId);
  const Screen afterOpen = Capture(fx);
  for (CommandId id : {command::kStepBack, command::kContinue, command::kRunToEnd, command::kPlayPause})
    fx.logic.OnCommand(id);
  EXPECT_EQ(Capture(fx), afterOpen);
}

// A command chosen while an earlier step is shown: the stopped command leaves its live step, as today.
TEST(StepNavigation, ACommandChosenAfterBackLeavesTheLiveStepOfTheStoppedOne) {
  const StraightRun straight = RunStraight(ShortMap(), command::kBreadthFirst);
  WindowFixture fx;
  fx.OpenPath(ShortMap());
  int waits = 0;
  Screen atStop;
  fx.window.pauseHost.onWait = [&] {
    if (++waits != 5) return;
    fx.logic.OnCommand(command::kStepBack);
    fx.logic.OnCommand(command::kStepBack);
    fx.logic.OnCommand(command::kCityList);  // its dialog is cancelled: it changes nothing on screen
  };
  fx.Run(command::kBreadthFirst);
  EXPECT_EQ(waits, 5);
  EXPECT_EQ(Capture(fx), straight.pauses[4]);
  // The record of the stopped command stays, ending at its live step.
  EXPECT_EQ(fx.logic.StepCount(), 5u);
  fx.logic.OnCommand(command::kStepBack);
  EXPECT_EQ(Capture(fx), straight.pauses[3]);
}

// Keys held down: a thousand Backs and Continues cost a step's work each, and what they show is exact.
TEST(StepNavigation, AThousandPressesEndWhereTheyShould) {
  const StraightRun straight = RunStraight(ShortMap(), command::kPrim);
  WindowFixture fx;
  fx.OpenPath(ShortMap());
  int waits = 0;
  fx.window.pauseHost.onWait = [&] {
    if (++waits != 6) return;
    for (int i = 0; i < 1000; ++i) fx.logic.OnCommand(command::kStepBack);
    EXPECT_EQ(Capture(fx), straight.pauses[0]);
    for (int i = 0; i < 1000; ++i) fx.logic.OnCommand(command::kContinue);
    EXPECT_EQ(fx.logic.ShownStep(), 6u);
  };
  fx.Run(command::kPrim);
  EXPECT_EQ(Capture(fx), straight.end);
  // The surplus Continues ended the live pause once; the others had nothing left to do.
  EXPECT_EQ(static_cast<std::size_t>(waits), straight.pauses.size());
}

}  // namespace
}  // namespace velmar
