// Command chains: CMD1+CMD2 in the batch runner leaves what the same menu choices leave in the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "tests/core/batch_output.h"
#include "tests/core/step_recorder.h"
#include "tests/core/window_fixture.h"

namespace velmar::testing {
namespace {

// Gives traced pairs a fixed order, so that the order in which the batch runner printed them does
// not matter: {"A", "B"} joined with "-" becomes "A-B". A pair with fewer than two fields makes
// at() throw, which fails the test instead of reading past the end.
std::vector<std::string> Sorted(const std::vector<std::vector<std::string>>& pairs, const char* join) {
  std::vector<std::string> texts;
  for (const auto& pair : pairs) texts.push_back(pair.at(0) + join + pair.at(1));
  std::sort(texts.begin(), texts.end());
  return texts;
}

struct ChainCase {
  const char* map;
  const char* start;
  std::vector<std::string> commands;
};

class CommandChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(CommandChain, MatchesTheSameMenuChoicesInTheWindow) {
  const ChainCase& c = GetParam();
  std::string chain;
  // The plus goes before each name but the first: {"bfs", "list-all"} becomes "bfs+list-all".
  for (const std::string& name : c.commands) chain += (chain.empty() ? "" : "+") + name;
  const BatchRun run = RunBatchWith({"--trace", "--start", c.start, SampleMap(c.map), chain});
  ASSERT_EQ(run.status, 0) << run.err;
  const TracedOutput trace = ParseTrace(run.out);

  WindowFixture fx;
  fx.OpenPath(SampleMap(c.map));
  fx.window.startPicker.TypeText(c.start);
  StepRecorder recorder(fx);
  // Started once for the whole chain, so its texts run across all the commands, like the pauses in
  // the trace.
  recorder.Start();
  // One fixture runs every command, so each meets the rows and marks the one before left. The
  // entry is used unchecked: a name in a ChainCase must be a batch name of the command table.
  for (const std::string& name : c.commands) fx.Run(FindBatchCommand(name)->id);

  EXPECT_EQ(trace.pauses, recorder.Texts());
  EXPECT_EQ(trace.columns, fx.Titles());
  EXPECT_EQ(trace.rows, fx.Rows());
  EXPECT_EQ(Sorted(trace.highlights, "-"), HighlightedRoads(fx.logic.CurrentNetwork()));
  EXPECT_EQ(Sorted(trace.levels, ":"), Levels(fx.logic.CurrentNetwork()));
  EXPECT_EQ(trace.messages, fx.Messages());
}

INSTANTIATE_TEST_SUITE_P(
    Chains, CommandChain,
    ::testing::Values(
        // A listing keeps the marks of the walk before it.
        ChainCase{"short.aaa", "Boston", {"bfs", "list-all"}},
        // The second walk resets the first one's marks, while its pauses follow the first one's.
        ChainCase{"short.aaa", "Albany", {"dfs-pre", "kruskal"}},
        // The sort neither resets nor draws: the tree of Prim stays.
        ChainCase{"usa.aaa", "Ravenna", {"prim", "topo"}},
        ChainCase{"usa.aaa", "Ravenna", {"articulation", "list-from", "bfs", "dijkstra"}},
        ChainCase{"short.aaa", "Boston", {"bfs", "bfs"}},
        ChainCase{"usa.aaa", "Ravenna", {"scc", "bridges", "parts", "boruvka"}}));

TEST(CommandChainRuns, ANoSuchCityInTheChainStopsOnlyThatCommand) {
  TempDir dir;
  const std::string file = dir.Write("n.aaa", "A B 5\nB C 3\n");
  // With a listing on both sides of the walk, the status must report the failure even though the
  // last command succeeds, and the single message must come from the walk.
  const BatchRun run = RunBatchWith({"--trace", "--start", "Nowhere", file, "list-all+bfs+list-all"});
  EXPECT_EQ(run.status, cli::kExitNoSuchCity);
  const TracedOutput trace = ParseTrace(run.out);
  EXPECT_EQ(trace.messages, std::vector<std::string>{"NO SUCH NODE IN LIST OF CITIES"});
  EXPECT_EQ(trace.rows.size(), 2u);  // the last listing ran
}

TEST(CommandChainRuns, SavesTheCityListWithinAChain) {
  TempDir dir;
  const std::string file = dir.Write("n.aaa", "A B 5\n");
  const std::string saved = (dir.path() / "out.cit").string();
  // The path to save to stands after the chain, although the command that takes it is in the
  // middle. The columns checked below are those of the final listing.
  const BatchRun run = RunBatchWith({"--start", "A", file, "bfs+city-list+list-all", saved});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(ReadAll(saved).empty());
  EXPECT_EQ(ParseTrace(run.out).columns, (std::vector<std::string>{"Source", "Destination", "Mileage"}));
}

TEST(CommandChainRuns, MalformedChainsAreUsageErrors) {
  const std::string file = SampleMap("short.aaa");
  // An empty name at the end, start and middle, an unknown name, a command that cannot be chained,
  // then too few or too many file arguments.
  const std::vector<std::vector<std::string>> bad = {
      {file, "bfs+"},
      {file, "+bfs"},
      {file, "bfs++prim"},
      {file, "bfs+nonsense"},
      {file, "network+bfs"},
      {file, "bfs+city-list"},
      {file, "city-list+city-list", "x.cit"},
      {file, "bfs+prim", "extra"},
  };
  for (const auto& args : bad) {
    const BatchRun run = RunBatchWith(args);
    EXPECT_EQ(run.status, cli::kExitUsage) << args[1];
    EXPECT_NE(run.err.find("velmar-cli: "), std::string::npos) << args[1];
    // Even "bfs+nonsense", which begins with a valid command, prints nothing: the chain is refused
    // before its first command shows any output.
    EXPECT_TRUE(run.out.empty()) << args[1];
  }
}

}  // namespace
}  // namespace velmar::testing
