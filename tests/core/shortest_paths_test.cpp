// Dijkstra: the path blocks, the highlighted roads, the edge cases of the pickers, and random cross-checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "algorithms/shortest_paths.h"
#include "algorithms/step_view.h"
#include "tests/core/tally_view.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using testing::WindowFixture;

// Every highlighted road entry as "from-to length", sorted.
std::vector<std::string> HighlightedEntries(const Network& network) {
  std::vector<std::string> entries;
  // A road has an entry in the list of each city it joins, so one highlighted road gives two
  // strings, such as "Avon-Brill 5" and "Brill-Avon 5".
  for (const City* city : network.Cities())
    for (const Road* road : city->roads)
      if (road->color == kHighlight)
        entries.push_back(road->From()->name + "-" + road->to->name + " " + std::to_string(road->length));
  // The walk follows the order of the city list, which depends on how the file was read. Sorting
  // lets a case write its expectation as a plain literal.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Goes through the pickers and the menu command as a user would, and returns whatever the result
// list then shows. A run that only warns therefore returns the earlier rows, and the highlights
// stay on the network for the caller to read.
Rows RunDijkstra(WindowFixture& fx, const std::string& start, const std::string& destination) {
  fx.window.startPicker.TypeText(start);
  fx.window.destinationPicker.TypeText(destination);
  fx.Run(command::kDijkstra);
  return fx.Rows();
}

struct PathCase {
  std::string name;
  std::string mileage;
  std::string start;
  std::string destination;
  // Each row holds a city and its total distance from the start, not the length of the last road:
  // Corfe shows 8, which is 5 + 3.
  Rows rows;
  std::vector<std::string> highlighted;  // "from-to length" of every highlighted entry, sorted
};

TEST(Dijkstra, ListsThePathsAndHighlightsTheirRoads) {
  const std::string avon = "Avon Brill 5\nBrill Corfe 3\n";
  // With every city asked for, each reachable city but the start gets a block with its whole path.
  // Corfe's block (0, 5, 8) stands above Brill's (0, 5), so Avon and Brill are listed twice.
  const std::vector<PathCase> cases = {
      {"one destination",
       avon,
       "Avon",
       "Corfe",
       {{"Avon", "0 miles"}, {"Brill", "5 miles"}, {"Corfe", "8 miles"}},
       {"Avon-Brill 5", "Brill-Avon 5", "Brill-Corfe 3", "Corfe-Brill 3"}},
      {"every city, farthest block on top",
       avon,
       "Avon",
       "all cities",
       {{"Avon", "0 miles"},
        {"Brill", "5 miles"},
        {"Corfe", "8 miles"},
        {"Avon", "0 miles"},
        {"Brill", "5 miles"}},
       {"Avon-Brill 5", "Brill-Avon 5", "Brill-Corfe 3", "Corfe-Brill 3"}},
      {"destination text naming no city lists every city",
       avon,
       "Avon",
       "Nowhere",
       {{"Avon", "0 miles"},
        {"Brill", "5 miles"},
        {"Corfe", "8 miles"},
        {"Avon", "0 miles"},
        {"Brill", "5 miles"}},
       {"Avon-Brill 5", "Brill-Avon 5", "Brill-Corfe 3", "Corfe-Brill 3"}},
      {"a case variant of all cities that names no city lists every city",
       avon,
       "Avon",
       "All Cities",
       {{"Avon", "0 miles"},
        {"Brill", "5 miles"},
        {"Corfe", "8 miles"},
        {"Avon", "0 miles"},
        {"Brill", "5 miles"}},
       {"Avon-Brill 5", "Brill-Avon 5", "Brill-Corfe 3", "Corfe-Brill 3"}},
      {"a case variant of all cities is looked up as a city",
       "Avon All 4\nAvon Brill 5\n",
       "Avon",
       "All cities",
       {{"Avon", "0 miles"}, {"All", "4 miles"}},
       {"All-Avon 4", "Avon-All 4"}},
      {"destination equal to the start", avon, "Avon", "Avon", {}, {}},
      {"destination in another part", "Avon Brill 5\nDover Eton 2\n", "Avon", "Eton", {}, {}},
      {"every city lists only the start's part",
       "Avon Brill 5\nDover Eton 2\n",
       "Avon",
       "all cities",
       {{"Avon", "0 miles"}, {"Brill", "5 miles"}},
       {"Avon-Brill 5", "Brill-Avon 5"}},
      // List order B, S, A: of two cities at the same distance the one nearer the head settles first, so its
      // block ends up below the other's.
      {"equal distances settle in list order",
       "S A 5\nS B 5\n",
       "S",
       "all cities",
       {{"S", "0 miles"}, {"A", "5 miles"}, {"S", "0 miles"}, {"B", "5 miles"}},
       {"A-S 5", "B-S 5", "S-A 5", "S-B 5"}},
      {"of two equal paths the one found first stays",
       "S A 2\nS B 3\nA T 3\nB T 2\n",
       "S",
       "T",
       {{"S", "0 miles"}, {"A", "2 miles"}, {"T", "5 miles"}},
       {"A-S 2", "A-T 3", "S-A 2", "T-A 3"}},
      {"parallel roads: the start's neighbour keeps the shortest",
       "S N 9\nS N 4\nN T 1\n",
       "S",
       "T",
       {{"S", "0 miles"}, {"N", "4 miles"}, {"T", "5 miles"}},
       {"N-S 4", "N-T 1", "S-N 4", "T-N 1"}},
      {"parallel roads further on: the shortest counts",
       "S N 1\nN T 7\nN T 2\nN T 2\n",
       "S",
       "T",
       {{"S", "0 miles"}, {"N", "1 miles"}, {"T", "3 miles"}},
       {"N-S 1", "N-T 2", "S-N 1", "T-N 2"}},
      {"a road from the start to itself keys nothing",
       "S S 3\nS A 2\n",
       "S",
       "all cities",
       {{"S", "0 miles"}, {"A", "2 miles"}},
       {"A-S 2", "S-A 2"}},
      {"a road from a city to itself keys nothing",
       "S A 2\nA A 0\nA B 1\n",
       "S",
       "B",
       {{"S", "0 miles"}, {"A", "2 miles"}, {"B", "3 miles"}},
       {"A-B 1", "A-S 2", "B-A 1", "S-A 2"}},
      // Far beyond any 16-bit limit: no distance counts as unreachable.
      {"long roads",
       "S A 30000\nA B 30000\nB C 2147483647\n",
       "S",
       "C",
       {{"S", "0 miles"}, {"A", "30000 miles"}, {"B", "60000 miles"}, {"C", "2147543647 miles"}},
       {"A-B 30000", "A-S 30000", "B-A 30000", "B-C 2147483647", "C-B 2147483647", "S-A 30000"}},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each case keeps rows, marks and the invalidation count from carrying over.
    WindowFixture fx;
    fx.Open(c.mileage);
    EXPECT_EQ(RunDijkstra(fx, c.start, c.destination), c.rows);
    EXPECT_EQ(HighlightedEntries(*fx.logic.CurrentNetwork()), c.highlighted);
    // A destination that is the start itself or lies in another part gives an empty list, not a
    // warning.
    EXPECT_TRUE(fx.Messages().empty());
    EXPECT_EQ(fx.window.mapSurface.invalidations, 2);  // the Open's and the command's, once at its end
  }
}

// The first run highlights both roads and gives Brill distance 5. If marks or distances survived
// it, the second run would still show Avon-Brill, or not find Brill at 3 miles from Corfe.
TEST(Dijkstra, StartsFromFreshMarks) {
  WindowFixture fx;
  fx.Open("Avon Brill 5\nBrill Corfe 3\n");
  RunDijkstra(fx, "Avon", "all cities");
  EXPECT_EQ(RunDijkstra(fx, "Corfe", "Brill"), (Rows{{"Corfe", "0 miles"}, {"Brill", "3 miles"}}));
  EXPECT_EQ(HighlightedEntries(*fx.logic.CurrentNetwork()),
            (std::vector<std::string>{"Brill-Corfe 3", "Corfe-Brill 3"}));
}

TEST(Dijkstra, StopsOnceTheDestinationIsSettled) {
  WindowFixture fx;
  fx.Open("Avon Brill 5\nBrill Corfe 3\n");
  testing::TallyView view(*fx.logic.CurrentNetwork(), "Corfe");
  view.ReadPickers();
  // The run is driven directly, because the result list does not show which cities were settled or
  // what distance an unlisted city holds.
  DijkstraRun run(view);
  run.FindPaths(*fx.logic.CurrentNetwork(), *fx.CityNamed("Corfe"), fx.CityNamed("Brill"));
  EXPECT_TRUE(run.Settled(*fx.CityNamed("Brill")));
  EXPECT_EQ(run.DistanceTo(*fx.CityNamed("Brill")), 3);
  // Reached only through Brill, whose roads the search no longer follows.
  EXPECT_FALSE(run.Settled(*fx.CityNamed("Avon")));
  // Had Brill's roads been followed, Avon would hold 3 + 5 = 8 here even without being settled.
  EXPECT_EQ(run.DistanceTo(*fx.CityNamed("Avon")), kUnreached);
}

TEST(Dijkstra, AStartTextNamingNoCityWarnsAndKeepsTheList) {
  WindowFixture fx;
  fx.Open("Avon Brill 5\n");
  // This run leaves both rows and highlights behind, so the next one can show that a failed lookup
  // keeps the first and clears the second.
  const Rows before = RunDijkstra(fx, "Avon", "Brill");
  EXPECT_EQ(RunDijkstra(fx, "Zed", "Brill"), before);
  EXPECT_EQ(fx.Messages(), (std::vector<std::string>{std::string(kNoSuchCity)}));
  EXPECT_EQ(fx.window.messageBox.shown.back().icon, platform::MessageIcon::Exclamation);
  EXPECT_TRUE(
      HighlightedEntries(*fx.logic.CurrentNetwork()).empty());  // the marks were reset before the lookup
}

TEST(Dijkstra, WithoutANetworkWarns) {
  WindowFixture fx;
  fx.Run(command::kDijkstra);
  EXPECT_EQ(fx.Messages(), (std::vector<std::string>{std::string(kNoSuchCity)}));
}

// Random networks, parallel roads and roads from a city to itself included, against a plain relaxation.
class RandomDijkstraNetworks : public ::testing::TestWithParam<unsigned> {};

// Pads the number to three digits, so 7 gives "C007". The number must stay below 1000, since the
// padding length is an unsigned subtraction.
std::string CityName(int i) {
  std::string digits = std::to_string(i);
  return "C" + std::string(3 - digits.size(), '0') + digits;
}

// Sweeps over all roads until a whole sweep improves nothing, without any settling order, so it
// shares no logic with the search it checks. Cities the start does not reach are missing from the
// result. Lengths must not be negative, or the sweeps would not end.
std::map<const City*, Distance> ReferenceDistances(const Network& network, const City& start) {
  std::map<const City*, Distance> dist;
  dist[&start] = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (const City* city : network.Cities()) {
      // Skipping cities not reached yet also keeps dist[city] below from inserting a distance of 0
      // for them.
      if (!dist.count(city)) continue;
      for (const Road* road : city->roads) {
        const Distance through = dist[city] + road->length;
        // The comparison must be strict: with "not greater", a road of length 0 would count as a
        // change in every sweep and the loop would never end.
        if (!dist.count(road->to) || through < dist[road->to]) {
          dist[road->to] = through;
          changed = true;
        }
      }
    }
  }
  return dist;
}

// Reads the listed rows back into paths and checks them against the reference distances, then
// checks every road's colour, then repeats the search for each single destination.
TEST_P(RandomDijkstraNetworks, AgreeWithAPlainRelaxation) {
  // The seed decides every later draw, so a failing parameter can be run again by itself.
  std::mt19937 random(GetParam());
  const int cityCount = std::uniform_int_distribution<int>(2, 40)(random);
  const int roadCount = std::uniform_int_distribution<int>(0, cityCount * 2)(random);
  // Even seeds draw lengths from 1 to 20, odd ones from 0 to 20. The settle order is checked for
  // the even ones only.
  const bool positiveLengths = GetParam() % 2 == 0;
  std::uniform_int_distribution<int> anyCity(0, cityCount - 1);
  std::uniform_int_distribution<int> anyLength(positiveLengths ? 1 : 0, 20);
  std::string mileage;
  for (int r = 0; r < roadCount; ++r) {
    const int a = anyCity(random);
    // About one road in ten is made to join a city to itself, besides those that two equal draws
    // give by chance.
    const int b = random() % 10 == 0 ? a : anyCity(random);
    mileage += CityName(a) + " " + CityName(b) + " " + std::to_string(anyLength(random)) + "\n";
  }
  mileage += CityName(0) + " " + CityName(1) + " 7\n";  // at least two cities
  WindowFixture fx;
  fx.Open(mileage);
  const Network& network = *fx.logic.CurrentNetwork();
  // Drawn from the loaded cities rather than from 0 to cityCount - 1, because a city that no line
  // names is not in the network.
  const City& start =
      *network.Cities()[std::uniform_int_distribution<std::size_t>(0, network.CityCount() - 1)(random)];
  const Rows rows = RunDijkstra(fx, start.name, "all cities");
  const auto dist = ReferenceDistances(network, start);

  std::map<std::string, const City*> byName;
  for (const City* city : network.Cities()) byName[city->name] = city;

  // Split into blocks, each beginning with the start city; from the bottom up they are in settle order.
  std::vector<std::vector<const City*>> blocks;
  for (const auto& row : rows) {
    const City* city = byName.at(row[0]);
    // A shortest path never comes back to its start, so the start's name can only open a new
    // block. Rows Avon, Brill, Corfe, Avon, Brill split into Avon-Brill-Corfe and Avon-Brill.
    if (city == &start) blocks.emplace_back();
    ASSERT_FALSE(blocks.empty());
    blocks.back().push_back(city);
    ASSERT_TRUE(dist.count(city)) << city->name;
    EXPECT_EQ(row[1], std::to_string(dist.at(city)) + " miles") << city->name;
  }
  // The list has the farthest block on top. Reversed, a parent's block comes before those of its
  // children, which the loop below relies on.
  std::reverse(blocks.begin(), blocks.end());
  ASSERT_EQ(blocks.size(), dist.size() - 1);  // one block per reachable city but the start

  std::map<const City*, std::vector<const City*>> blockOf;
  std::vector<Road*> treeEntries;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto& block = blocks[i];
    ASSERT_GE(block.size(), 2u);
    const City* city = block.back();
    EXPECT_TRUE(blockOf.emplace(city, block).second) << city->name << " listed twice";
    // A block is its parent's block and one more city, joined by their shortest road.
    const City* parent = block[block.size() - 2];
    // The start has no block of its own, so a path directly from it has nothing to be compared
    // with.
    if (parent != &start) {
      ASSERT_TRUE(blockOf.count(parent)) << parent->name << " must settle before " << city->name;
      EXPECT_EQ(std::vector<const City*>(block.begin(), block.end() - 1), blockOf.at(parent));
    }
    Road* shortest = Network::FindRoad(*parent, *city);
    ASSERT_NE(shortest, nullptr);
    // Fails if the path came through a wrong parent, and also if the entry found were a longer one
    // of several parallel roads.
    EXPECT_EQ(dist.at(city), dist.at(parent) + shortest->length);
    treeEntries.push_back(shortest);
    treeEntries.push_back(Network::FindRoad(*city, *parent));
    // A road of length 0 breaks this order: a city at distance 5 and place 2 may settle first and
    // only then reach one at distance 5 and place 0.
    if (positiveLengths && i > 0) {
      // Nearest first; equal distances in list order.
      const City* before = blocks[i - 1].back();
      EXPECT_LT(std::make_tuple(dist.at(before), before->index), std::make_tuple(dist.at(city), city->index));
    }
  }

  for (const City* city : network.Cities()) {
    for (const Road* road : city->roads) {
      const bool tree = std::find(treeEntries.begin(), treeEntries.end(), road) != treeEntries.end();
      // Entries outside the tree must be green, so a highlighted parallel road or a leftover mark
      // fails here too.
      EXPECT_EQ(road->color, tree ? kHighlight : kGreen) << road->From()->name << "-" << road->to->name;
      if (dist.count(city)) {
        // Checks the reference itself: no road may offer a shorter way. The lookup of road->to
        // cannot fail, as a neighbour of a reached city is reached.
        EXPECT_LE(dist.at(road->to), dist.at(city) + road->length);
      }
    }
  }

  // A single destination, where the search stops once it is settled, lists exactly that city's block of the
  // whole search and highlights exactly its roads; a city the start does not reach lists nothing.
  for (const City* city : network.Cities()) {
    SCOPED_TRACE(city->name);
    // The file is not opened again, so the blocks and distances gathered above still point at the
    // same cities. The start is among the destinations and, having no block, must list nothing.
    const Rows single = RunDijkstra(fx, start.name, city->name);
    Rows expected;
    std::set<const Road*> entries;  // the first entry each way between the path's neighbours, with twins
    if (blockOf.count(city)) {
      const std::vector<const City*>& block = blockOf.at(city);
      for (std::size_t i = 0; i < block.size(); ++i) {
        expected.push_back({block[i]->name, std::to_string(dist.at(block[i])) + " miles"});
        if (i == 0) continue;
        for (const Road* road :
             {Network::FindRoad(*block[i - 1], *block[i]), Network::FindRoad(*block[i], *block[i - 1])}) {
          entries.insert(road);
          // When the entries found each way are twins of each other, the set keeps two entries
          // instead of four.
          entries.insert(&road->Twin());
        }
      }
    }
    std::vector<std::string> roads;
    for (const Road* road : entries)
      roads.push_back(road->From()->name + "-" + road->to->name + " " + std::to_string(road->length));
    // The set is ordered by address, so the texts need sorting to match HighlightedEntries.
    std::sort(roads.begin(), roads.end());
    EXPECT_EQ(single, expected);
    EXPECT_EQ(HighlightedEntries(network), roads);
  }
}

// The upper end is excluded: seeds 1 to 60, half of them with positive lengths only.
INSTANTIATE_TEST_SUITE_P(Seeded, RandomDijkstraNetworks, ::testing::Range(1u, 61u));

}  // namespace
}  // namespace velmar
