// Back, Continue, Run to End, Play, ticks, Save, other commands and Open pressed in random order during the
// pauses of random commands on random networks (run under the sanitizers too): every pause a command reaches
// shows what a straight run shows there, and each chain of commands ends as a straight run of its last one.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "tests/core/network_text.h"
#include "tests/core/screen_snapshot.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::Capture;
using testing::RunStraight;
using testing::Screen;
using testing::StraightRun;
using testing::WindowFixture;

// Commands that start from fresh marks and a cleared list, so a straight run on a fresh window is the
// reference; all but Dijkstra and the articulation points pause.
const std::vector<CommandId> kCommands = {command::kDepthFirstPreorder,
                                          command::kDepthFirstPostorder,
                                          command::kBreadthFirst,
                                          command::kKruskal,
                                          command::kPrim,
                                          command::kDijkstra,
                                          command::kArticulationPoints,
                                          command::kBridges,
                                          command::kStrongComponents,
                                          command::kConnectedParts,
                                          command::kBoruvka};

bool Pauses(CommandId id) {
  return id != command::kDijkstra && id != command::kArticulationPoints;
}

class StraightRuns {
 public:
  const StraightRun& Of(const std::string& path, CommandId command) {
    auto found = runs_.find({path, command});
    if (found == runs_.end())
      found = runs_.emplace(std::pair{path, command}, RunStraight(path, command)).first;
    return found->second;
  }

 private:
  std::map<std::pair<std::string, CommandId>, StraightRun> runs_;
};

struct Chosen {
  CommandId command;  // kOpen for an Open
  std::string path;   // the Open's file
};

TEST(StepSequences, RandomPressesShowTheStraightRunsPausesAndEnd) {
  std::mt19937 random(20261222);
  WindowFixture files;  // holds the random networks' files for the whole test
  std::vector<std::string> paths = {std::string(VELMAR_TEST_DATA) + "/short.aaa"};
  for (int n = 0; n < 3; ++n) {
    const testing::RandomNetwork network = testing::MakeRandomNetwork(random, 9, 16, 6);
    paths.push_back(files.dir.Write("random" + std::to_string(n) + ".aaa", network.Mileage()));
  }
  StraightRuns straight;
  const auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };

  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    WindowFixture fx;
    std::string path = paths[static_cast<std::size_t>(pick(static_cast<int>(paths.size())))];
    fx.OpenPath(path);

    for (int round = 0; round < 3; ++round) {
      // A pause writes the texts last read back into the pickers: reading them now keeps the start picker's
      // text (Open's first entry) for every command of the chain, as in the straight runs.
      fx.logic.Texts().TakeFromControls();
      std::vector<Chosen> chain = {
          {kCommands[static_cast<std::size_t>(pick(static_cast<int>(kCommands.size())))], path}};
      std::size_t current = 0;
      bool currentPaused = false;
      int choicesLeft = 3;

      fx.window.pauseHost.onWait = [&] {
        // A run's first pause: the command chosen during the last pause has taken over.
        if (fx.logic.StepCount() == 1 && currentPaused) ++current;
        currentPaused = true;
        ASSERT_LT(current, chain.size());
        const StraightRun& reference = straight.Of(path, chain[current].command);
        ASSERT_LE(fx.logic.StepCount(), reference.pauses.size());
        ASSERT_EQ(Capture(fx), reference.pauses[fx.logic.StepCount() - 1])
            << "live pause " << fx.logic.StepCount();

        bool chose = false;
        for (int actions = pick(7); actions > 0; --actions) {
          switch (pick(10)) {
            case 0:
            case 1:
              fx.logic.OnCommand(command::kStepBack);
              break;
            case 2:
            case 3:
              fx.logic.OnCommand(command::kContinue);
              break;
            case 4:
              fx.logic.OnCommand(command::kRunToEnd);
              break;
            case 5:
              fx.logic.OnCommand(command::kPlayPause);
              break;
            case 6:
              fx.logic.Tick();
              break;
            case 7:
              fx.logic.OnCommand(command::kSave);
              break;
            case 8:
              if (!chose && choicesLeft > 0 && fx.logic.Paused()) {  // after the pause ended, it is ignored
                chose = true;
                --choicesLeft;
                chain.push_back(
                    {kCommands[static_cast<std::size_t>(pick(static_cast<int>(kCommands.size())))], path});
                fx.logic.OnCommand(chain.back().command);
              }
              break;
            case 9:
              if (!chose && choicesLeft > 0 && fx.logic.Paused()) {  // after the pause ended, it is ignored
                chose = true;
                choicesLeft = 0;
                const std::string next =
                    paths[static_cast<std::size_t>(pick(static_cast<int>(paths.size())))];
                chain.push_back({command::kOpen, next});
                fx.window.fileDialogs.answers = {next};
                fx.logic.OnCommand(command::kOpen);
              }
              break;
          }
          if (fx.logic.Paused()) {
            ASSERT_GE(fx.logic.ShownStep(), 1u);
            ASSERT_EQ(Capture(fx), reference.pauses[fx.logic.ShownStep() - 1])
                << "shown " << fx.logic.ShownStep();
          }
        }
      };
      fx.Run(chain.front().command);
      fx.window.pauseHost.onWait = nullptr;

      const Chosen& last = chain.back();
      if (last.command == command::kOpen) {
        path = last.path;
        EXPECT_EQ(fx.logic.StepCount(), 0u);
        EXPECT_EQ(fx.logic.ShownFocus().city, kNoId);
        continue;
      }
      const StraightRun& reference = straight.Of(path, last.command);
      Screen end = Capture(fx);
      Screen expected = reference.end;
      if (!Pauses(last.command)) end.status = expected.status;  // the status text of whatever ran before
      std::string chainText;
      for (const Chosen& c : chain) chainText += std::to_string(static_cast<int>(c.command)) + " ";
      ASSERT_EQ(end, expected) << chainText << " titles " << end.titles.size() << " steps "
                               << fx.logic.StepCount();
      ASSERT_EQ(fx.logic.StepCount(), std::max<std::size_t>(reference.pauses.size(), 1));

      // The finished record, stepped back and forward at random.
      for (int presses = pick(12); presses > 0; --presses) {
        fx.logic.OnCommand(pick(2) == 0 ? command::kStepBack : command::kContinue);
        if (Pauses(last.command) && fx.logic.ShownStep() < fx.logic.StepCount()) {
          ASSERT_EQ(Capture(fx), reference.pauses[fx.logic.ShownStep() - 1]);
        }
      }
      fx.logic.OnCommand(command::kRunToEnd);
      end = Capture(fx);
      if (!Pauses(last.command)) end.status = expected.status;
      ASSERT_EQ(end, expected);
    }
  }
}

}  // namespace
}  // namespace velmar
