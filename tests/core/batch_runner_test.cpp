// The batch runner: options, exit statuses, the printed table and trace, and the network dump.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_runner.h"
#include "tests/core/window_fixture.h"

namespace velmar::cli {
namespace {

struct BatchRun {
  int status;
  std::string out;
  std::string err;
};

BatchRun RunWith(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunBatch(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(BatchRunner, UsageErrorsExitWithTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"file.aaa"},
      {"file.aaa", "nonsense"},
      {"file.aaa", "city-list"},
      {"file.aaa", "bfs", "extra"},
      {"--start"},
      {"--bogus", "file.aaa", "bfs"},
  };
  for (const auto& args : bad) {
    const BatchRun run = RunWith(args);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_NE(run.err.find("Usage: velmar-cli"), std::string::npos);
    EXPECT_TRUE(run.out.empty());
  }
  const BatchRun help = RunWith({"--help"});
  EXPECT_EQ(help.status, kExitRan);
  for (const char* command :
       {"network", "list-all", "list-from", "dfs-pre", "dfs-post", "bfs", "kruskal", "prim", "dijkstra",
        "topo", "articulation", "city-list", "--trace", "--map", "--start", "--dest"}) {
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
  }
}

TEST(BatchRunner, MissingFileExitsWithThreeAndTheErrorText) {
  velmar::testing::TempDir dir;
  const std::string missing = (dir.path() / "none.aaa").string();
  const BatchRun run = RunWith({missing, "list-all"});
  EXPECT_EQ(run.status, kExitFileError);
  EXPECT_EQ(run.err, missing + " was not found.\n");
  EXPECT_TRUE(run.out.empty());
}

TEST(BatchRunner, PrintsTheNetworkInListOrder) {
  velmar::testing::TempDir dir;
  dir.Write("n.lat", "A 4265000 -7376000\n");
  const BatchRun run = RunWith({dir.Write("n.aaa", "A B 5\nB C 3\n"), "network"});
  EXPECT_EQ(run.status, kExitRan);
  EXPECT_EQ(run.out,
            "#city\tC\t0.00000\t0.00000\n"
            "#road\tC\tB\t3\tbackward\n"
            "#city\tB\t0.00000\t0.00000\n"
            "#road\tB\tC\t3\tforward\n"
            "#road\tB\tA\t5\tbackward\n"
            "#city\tA\t42.65000\t-73.76000\n"
            "#road\tA\tB\t5\tforward\n");
}

TEST(BatchRunner, UnknownStartCityExitsWithOne) {
  velmar::testing::TempDir dir;
  const std::string file = dir.Write("n.aaa", "A B 5\n");
  const BatchRun quiet = RunWith({"--start", "Nowhere", file, "list-from"});
  EXPECT_EQ(quiet.status, kExitNoSuchCity);
  EXPECT_EQ(quiet.err, "NO SUCH NODE IN LIST OF CITIES\n");
  EXPECT_EQ(quiet.out, "#columns\n");
  const BatchRun traced = RunWith({"--trace", "--start", "Nowhere", file, "list-from"});
  EXPECT_EQ(traced.status, kExitNoSuchCity);
  EXPECT_EQ(traced.out, "#message\tNO SUCH NODE IN LIST OF CITIES\n#columns\n");
  EXPECT_TRUE(traced.err.empty());
}

TEST(BatchRunner, SampleMapRunsEveryCommand) {
  const std::string shortMap = std::string(VELMAR_TEST_DATA) + "/short.aaa";
  for (const char* command : {"list-all", "list-from", "dfs-pre", "dfs-post", "bfs", "kruskal", "prim",
                              "dijkstra", "topo", "articulation"}) {
    const BatchRun run = RunWith({"--trace", shortMap, command});
    EXPECT_EQ(run.status, kExitRan) << command << ": " << run.err;
    EXPECT_EQ(run.out.rfind("#", 0), 0u) << command;
  }
}

}  // namespace
}  // namespace velmar::cli
