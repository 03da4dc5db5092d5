// File > Open and the batch runner on other programs' road networks: every command in metres, the option of
// the drivable roads, the previous network kept after a bad file, and the real extracts in data/osmnx.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/command_ids.h"
#include "network/import/network_format.h"
#include "network/network_loader.h"
#include "tests/core/batch_output.h"
#include "tests/core/hostile_files.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::RunBatchWith;
using testing::WindowFixture;

// Checks that road networks in .gr, .csv, .graphml and .osm form open as mileage files do, with
// lengths in metres. The window tests write a file into the fixture's folder, open it with
// OpenPath and then read the pickers, rows, messages and map; the batch tests pass a path and a
// command to RunBatchWith and read its status and output. Hooks such as onWait and onProgress have
// to be set before the open or command they watch.
constexpr const char* kGraph = "c three towns\np sp 3 3\na 1 2 245\na 2 1 245\na 2 3 100\na 3 1 400\n";

TEST(OpenImportedNetwork, LengthsAreMetresInEveryText) {
  WindowFixture fx;
  fx.OpenPath(fx.dir.Write("towns.gr", kGraph));
  ASSERT_NE(fx.logic.CurrentNetwork(), nullptr);
  EXPECT_EQ(fx.logic.CurrentNetwork()->Unit(), LengthUnit::kMetres);
  std::vector<std::string> pauses;
  // Records the status text at each wait, so pauses gets one entry for each road that Kruskal
  // adds. The 400 m road is missing because 100 m and 245 m already join all three cities.
  fx.window.pauseHost.onWait = [&] { pauses.push_back(fx.window.statusField.GetText()); };
  fx.window.startPicker.TypeText("N1");
  fx.Run(command::kKruskal);
  EXPECT_EQ(pauses, (std::vector<std::string>{"Adding N2 to N3 -- 100 m", "Adding N1 to N2 -- 245 m"}));
  fx.Run(command::kListRoadsAll);
  // The arcs 1 to 2 and 2 to 1, both 245 long, make one row, and the rows come by rising length.
  EXPECT_EQ(fx.Rows(), (std::vector<std::vector<std::string>>{
                           {"N2", "N3", "100 m"}, {"N1", "N2", "245 m"}, {"N3", "N1", "400 m"}}));
  fx.window.destinationPicker.TypeText("N3");
  fx.Run(command::kDijkstra);
  // From N1 the way over N2 costs 245 + 100 = 345, less than the direct 400.
  EXPECT_EQ(fx.Rows().back(), (std::vector<std::string>{"N3", "345 m"}));

  // A mileage file opened after it is miles again.
  fx.Open("A B 5\n");
  fx.Run(command::kListRoadsAll);
  EXPECT_EQ(fx.Rows(), (std::vector<std::vector<std::string>>{{"A", "B", "5 miles"}}));
}

TEST(OpenImportedNetwork, TheOpenDialogListsEveryFormatAfterTheMileageFiles) {
  WindowFixture fx;
  fx.Open("A B 1\n");
  const auto& request = fx.window.fileDialogs.requests.at(0);
  EXPECT_EQ(request.filterLabel, "AAA Mileage Files (.aaa)");
  ASSERT_EQ(request.moreFilters.size(), 1u);
  EXPECT_EQ(request.moreFilters[0].label,
            "Road networks (*.aaa *.osm *.osm.pbf *.osm.bz2 *.graphml *.gr *.csv)");
  EXPECT_EQ(request.moreFilters[0].pattern, "*.aaa *.osm *.osm.pbf *.osm.bz2 *.graphml *.gr *.csv");
}

TEST(OpenImportedNetwork, ABadFileIsReportedWithItsLineAndThePreviousNetworkStays) {
  struct Case {
    const char* name;
    const char* text;
    const char* where;  // the message after the file's path
  };
  const std::vector<Case> cases = {
      {"bad.gr", "p sp 2 1\na 1 3 5\n",
       ", line 2: the arc names node 3, past the 2 nodes of the problem line"},
      {"bad.csv", "from,to,length\nA,B,far\n",
       ", line 2: the length \"far\" is not a number of metres from 0 to 2147483647"},
      {"bad.graphml", "<graphml>\n<graph>\n<node id='a'>\n</graph>",
       ", line 4: malformed XML: mismatched tag"},
      {"bad.osm",
       "<osm version='0.6'>\n<way id='3'><nd ref='1'/><nd ref='2'/><tag k='highway' v='x'/></way></osm>",
       ", way 3: the way names node 1, which the file lacks"},
  };
  for (const Case& c : cases) {
    WindowFixture fx;
    fx.Open("Boston Albany 170\n", "Boston 4236000 -7106000\nAlbany 4265000 -7376000\n");
    // Holding the pointer keeps the old network alive, so a new one cannot get its address and
    // pass the comparison below.
    const std::shared_ptr<Network> before = fx.logic.SharedNetwork();
    const std::string path = fx.dir.Write(c.name, c.text);
    fx.OpenPath(path);
    EXPECT_EQ(fx.Messages(), (std::vector<std::string>{path + c.where}));
    EXPECT_EQ(fx.logic.SharedNetwork(), before);
    EXPECT_EQ(fx.window.startPicker.Text(), "Albany 42.65 -73.76");
    EXPECT_DOUBLE_EQ(fx.logic.Map().maxLatitude, 42.65);
  }
}

TEST(OpenImportedNetwork, AFileTooBigForMemoryEndsTheOpenWithAMessageAndKeepsThePreviousNetwork) {
  if (testing::kAddressSanitizer) GTEST_SKIP() << "an address space limit cannot work under AddressSanitizer";
  for (const char* name : {"huge.gr", "huge.csv"}) {
    WindowFixture fx;
    fx.Open("Boston Albany 1\n");
    const std::shared_ptr<Network> before = fx.logic.SharedNetwork();
    // The shift is done in off_t because 8 GiB does not fit a 32-bit int.
    const std::string huge = testing::MakeSparseFile(fx.dir.path() / name, off_t{8} << 30);
    // The limit is set in a child process so that it does not bind the later tests. The exit
    // status tells which check failed: 10 for the limit itself, 11 for the message, 12 for a
    // replaced network.
    const testing::ChildEnd end = testing::RunInChild([&] {
      if (!testing::LimitAddressSpace(256u << 20)) return 10;
      fx.OpenPath(huge);
      if (fx.Messages() != std::vector<std::string>{"There is not enough memory to read " + huge + "."})
        return 11;
      return fx.logic.SharedNetwork() == before ? 0 : 12;
    });
    EXPECT_TRUE(end.exited && end.status == 0) << name << ": " << end.Describe();
  }
}

TEST(OpenImportedNetwork, ReadingReportsItsProgressAndCanBeCancelled) {
  WindowFixture fx;
  std::string big = "p sp 100000 100000\n";
  for (int i = 1; i < 100000; ++i) big += "a " + std::to_string(i) + " " + std::to_string(i + 1) + " 7\n";
  const std::string path = fx.dir.Write("big.gr", big);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
  fx.window.backgroundWork.onProgress = [&](std::uint64_t done, std::uint64_t total) {
    reports.emplace_back(done, total);
    return true;
  };
  fx.OpenPath(path);
  EXPECT_EQ(fx.window.backgroundWork.labels.back(), "Reading big.gr");
  // The file's bytes as they are read, then the whole done once the pickers' order is made.
  ASSERT_GE(reports.size(), 2u);
  EXPECT_EQ(reports.back(), std::make_pair(std::uint64_t{1}, std::uint64_t{1}));
  // The closing 1 of 1 does not count bytes, so it comes off before the totals are compared with
  // the file's size. At least one report is left for back().
  reports.pop_back();
  for (const auto& [done, total] : reports) EXPECT_EQ(total, big.size());
  EXPECT_EQ(reports.back().first, big.size());
  ASSERT_NE(fx.logic.CurrentNetwork(), nullptr);
  const std::shared_ptr<Network> opened = fx.logic.SharedNetwork();

  // A cancel can only happen at a report, so even the tiny GraphML file has to report once, or its
  // network would replace the opened one.
  for (const char* name : {"big.gr", "West-Oakland.osm.bz2", "big.graphml"}) {
    const std::string file = std::string(name) == "big.gr" ? path
                             : std::string(name) == "big.graphml"
                                 ? fx.dir.Write(name, "<graphml><graph><node id='a'/></graph></graphml>")
                                 : std::string(VELMAR_TEST_DATA) + "/osmnx/" + name;
    fx.window.backgroundWork.onProgress = [](std::uint64_t, std::uint64_t) { return false; };
    fx.OpenPath(file);
    EXPECT_EQ(fx.logic.SharedNetwork(), opened) << name;  // cancelled: nothing changed
    EXPECT_TRUE(fx.Messages().empty()) << name;
  }
}

TEST(OpenImportedNetwork, AGraphIsPlacedFromTheCoordinatesFileBesideIt) {
  WindowFixture fx;
  // Longitude comes before latitude, in millionths of a degree: node 2 lies at -72, 43. Node 3 has
  // no line, yet the cities count as placed. This file has to exist before the graph is opened.
  fx.dir.Write("towns.co", "p aux sp co 3\nv 1 -71000000 42000000\nv 2 -72000000 43000000\n");
  fx.OpenPath(fx.dir.Write("towns.gr", kGraph));
  EXPECT_TRUE(fx.logic.Map().CitiesPlaced());
  EXPECT_DOUBLE_EQ(fx.logic.Map().minLongitude, -72);
  EXPECT_DOUBLE_EQ(fx.logic.Map().maxLatitude, 43);
  EXPECT_DOUBLE_EQ(fx.CityNamed("N2")->latitude, 43);
}

// A graph may have cities that no road reaches, or no road at all (a mileage file never has).
TEST(OpenImportedNetwork, CitiesWithoutRoadsAreCitiesLikeAnyOther) {
  testing::TempDir dir;
  // N3 has no road in either text, and the commands below start from it: the first text has no
  // arcs, the second joins only nodes 1 and 2.
  for (const char* text : {"p sp 3 0\n", "p sp 3 1\na 1 2 4\n"}) {
    const std::string path = dir.Write("lonely.gr", text);
    const testing::BatchRun network = RunBatchWith({path, "network"});
    EXPECT_EQ(network.status, 0) << network.err;
    EXPECT_NE(network.out.find("#city\tN3\t"), std::string::npos);
    for (const char* command : {"bfs", "kruskal", "prim", "dijkstra", "topo", "articulation", "list-all"}) {
      const testing::BatchRun run = RunBatchWith({"--start", "N3", path, command});
      EXPECT_EQ(run.status, 0) << text << command << ": " << run.err;
    }
  }
}

// Near latitude 0 a thousandth of a degree is about 111 m in both directions. The footway leaves
// Main at node 2, which makes that node a junction only while footways are kept.
constexpr const char* kStreets = R"(<osm version="0.6">
  <node id="1" lat="0" lon="0"/><node id="2" lat="0" lon="0.001"/><node id="3" lat="0" lon="0.002"/>
  <node id="4" lat="0.001" lon="0.001"/>
  <way id="10"><nd ref="1"/><nd ref="2"/><nd ref="3"/><tag k="highway" v="residential"/><tag k="name" v="Main"/></way>
  <way id="11"><nd ref="2"/><nd ref="4"/><tag k="highway" v="footway"/></way>
</osm>)";

TEST(OpenImportedNetwork, TheBatchRunnerKeepsAllRoadsOrTheDrivableOnes) {
  testing::TempDir dir;
  const std::string path = dir.Write("streets.osm", kStreets);
  const testing::BatchRun all = RunBatchWith({path, "list-all"});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out,
            "#columns\tSource\tDestination\tMileage\nMain[1]\tMain[2]\t111 m\nMain[2]\t4\t111 m\n"
            "Main[2]\tMain[3]\t111 m\n");
  // Without the footway, node 2 merely lies along Main, so the two pieces become one road of 222 m
  // and node 4 disappears. The far end is still Main[3].
  const testing::BatchRun drive = RunBatchWith({"--roads", "drive", path, "list-all"});
  EXPECT_EQ(drive.out, "#columns\tSource\tDestination\tMileage\nMain[1]\tMain[3]\t222 m\n");
  const testing::BatchRun wrong = RunBatchWith({"--roads", "bikes", path, "list-all"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_TRUE(wrong.err.starts_with("velmar-cli: unknown road classes bikes (all or drive)\n")) << wrong.err;
}

// The extracts that OSMnx tests itself with: every command runs on them.
TEST(OpenImportedNetwork, TheRealExtractsOpenAndEveryCommandRuns) {
  struct Case {
    const char* file;
    // Zero means that the count is not checked.
    std::size_t cities;
  };
  for (const Case c : {Case{"West-Oakland.osm.bz2", 0}, Case{"planet_10.068,48.135_10.071,48.137.osm", 0},
                       Case{"short.graphml", 1}}) {
    const std::string path = std::string(VELMAR_TEST_DATA) + "/osmnx/" + c.file;
    const LoadResult loaded = LoadNetwork(path, ImportOptions{});
    ASSERT_EQ(loaded.outcome, LoadOutcome::kLoaded) << (loaded.error ? loaded.error->what() : "");
    ASSERT_NE(loaded.network, nullptr);
    if (c.cities) {
      EXPECT_EQ(loaded.network->CityCount(), c.cities);
    }
    EXPECT_TRUE(loaded.citiesPlaced);
    std::vector<std::string> names;
    for (const City* city : loaded.network->Cities()) names.push_back(city->name);
    // After sorting, a name that begins another one also begins its next neighbour, so comparing
    // neighbours covers all pairs; two equal names fail too. The pickers select by prefix, where
    // such names would be ambiguous.
    std::sort(names.begin(), names.end());
    for (std::size_t i = 0; i + 1 < names.size(); ++i)
      EXPECT_FALSE(names[i + 1].starts_with(names[i])) << names[i] << " begins " << names[i + 1];
    for (const char* command : {"bfs", "dfs-pre", "kruskal", "prim", "dijkstra", "topo", "articulation"}) {
      const testing::BatchRun run = RunBatchWith({path, command});
      EXPECT_EQ(run.status, 0) << c.file << " " << command << ": " << run.err;
    }
  }
  const LoadResult drive = LoadNetwork(std::string(VELMAR_TEST_DATA) + "/osmnx/West-Oakland.osm.bz2",
                                       ImportOptions{RoadClasses::kDrivable});
  const LoadResult all =
      LoadNetwork(std::string(VELMAR_TEST_DATA) + "/osmnx/West-Oakland.osm.bz2", ImportOptions{});
  EXPECT_LT(drive.network->CityCount(), all.network->CityCount());
}

}  // namespace
}  // namespace velmar
