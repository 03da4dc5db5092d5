// The batch runner's plain table goes out row by row: the same text as the held table, and a table far bigger
// than memory allows is printed all the same.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_runner.h"
#include "cli/streaming_list_view.h"
#include "tests/core/batch_output.h"
#include "tests/core/hostile_files.h"
#include "tests/core/network_text.h"
#include "tests/core/window_fixture.h"

namespace velmar::testing {
namespace {

// A traced run's lines without the trace's own: the held table as a plain run prints it.
std::string HeldTable(const std::string& traced) {
  std::istringstream lines(traced);
  std::string table;
  for (std::string line; std::getline(lines, line);) {
    const bool traceLine = line.rfind("#pause\t", 0) == 0 || line.rfind("#message\t", 0) == 0 ||
                           line.rfind("#highlight\t", 0) == 0 || line.rfind("#level\t", 0) == 0;
    if (!traceLine) table += line + "\n";
  }
  return table;
}

TEST(StreamedTable, EveryCommandPrintsTheTableItsTracedRunHolds) {
  struct Case {
    std::string map;
    std::vector<std::string> options;
  };
  const std::vector<Case> cases = {
      {"short.aaa", {}},
      {"short.aaa", {"--start", "Boston", "--dest", "all cities"}},
      {"usa.aaa", {"--start", "Ravenna", "--dest", "Wichita"}},
      {"usa.aaa", {"--dest", "all cities"}},
      {"usa.aaa", {"--start", "no such city"}},
  };
  for (const Case& c : cases) {
    for (const char* command : {"list-all", "list-from", "dfs-pre", "dfs-post", "bfs", "kruskal", "prim",
                                "dijkstra", "topo", "articulation", "bfs+list-from"}) {
      std::vector<std::string> plain = c.options;
      plain.push_back(SampleMap(c.map));
      plain.push_back(command);
      std::vector<std::string> traced = plain;
      traced.insert(traced.begin(), "--trace");
      SCOPED_TRACE(c.map + " " + command + (c.options.empty() ? "" : " " + c.options.back()));
      const BatchRun streamed = RunBatchWith(plain);
      const BatchRun held = RunBatchWith(traced);
      EXPECT_EQ(streamed.status, held.status);
      EXPECT_EQ(streamed.out, HeldTable(held.out));
    }
  }
}

TEST(StreamedTable, RowsGoOutOnceTheNextRowBeginsAndChangesToWrittenRowsAreMisuses) {
  std::ostringstream out;
  cli::StreamingListView list(out);
  list.InsertColumn(0, "City", platform::Alignment::Left, 100);
  list.InsertColumn(1, "Miles", platform::Alignment::Right, 50);
  list.InsertRow(0, "Boston");
  list.SetCell(0, 1, "0");
  EXPECT_EQ(out.str(), "") << "the row may still change";
  list.InsertRow(1, "Albany");
  EXPECT_EQ(out.str(), "#columns\tCity\tMiles\nBoston\t0\n");
  EXPECT_EQ(list.RowCount(), 2);
  EXPECT_EQ(list.CellText(1, 0), "Albany");
  EXPECT_EQ(list.Misuses(), 0);

  list.SetCell(0, 1, "7");       // already printed
  list.InsertRow(0, "Chicago");  // above printed rows
  EXPECT_EQ(list.Misuses(), 2);
  list.Finish();
  EXPECT_EQ(out.str(), "#columns\tCity\tMiles\nBoston\t0\nAlbany\t\nChicago\t\n");

  std::ostringstream empty;
  cli::StreamingListView none(empty);
  none.InsertColumn(0, "Road", platform::Alignment::Left, 100);
  none.Finish();
  EXPECT_EQ(empty.str(), "#columns\tRoad\n") << "a table without rows still has its titles";
}

// Dijkstra to every city of a chain lists each city's path: n(n+1)/2 - 1 rows, 3.1 million for 2,500 cities,
// several hundred MB held as cells, a few MB of network and one row streamed.
TEST(StreamedTable, ADijkstraTableBiggerThanMemoryAllowsIsPrintedWhole) {
  if (kAddressSanitizer) GTEST_SKIP() << "an address space limit cannot work under AddressSanitizer";
  constexpr int kCities = 2500;
  TempDir dir;
  const std::string mileage = (dir.path() / "chain.aaa").string();
  std::ofstream(mileage) << ChainMileage(kCities);
  const std::string output = (dir.path() / "rows.tsv").string();
  const ChildEnd end = RunInChild([&] {
    if (!LimitAddressSpace(128u << 20)) return 10;
    std::ofstream out(output);
    std::ostringstream err;
    const int status = cli::RunBatch(
        {"--start", NumberedName('C', 0), "--dest", "all cities", mileage, "dijkstra"}, out, err);
    out.close();
    return status == cli::kExitRan && err.str().empty() && out ? 0 : 11;
  });
  ASSERT_TRUE(end.exited && end.status == 0) << end.Describe();
  std::ifstream rows(output);
  std::size_t lines = 0;
  std::string line;
  std::string last;
  for (; std::getline(rows, line); ++lines) last = line;
  EXPECT_EQ(lines, static_cast<std::size_t>(kCities) * (kCities + 1) / 2);  // the titles and every row
  EXPECT_EQ(last, NumberedName('C', 1) + "\t1 miles");  // the nearest city's path ends the table
}

}  // namespace
}  // namespace velmar::testing
