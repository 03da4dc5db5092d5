// A*, Bidirectional Dijkstra and Bellman–Ford: their steps and rows on small networks, the pickers' edge
// cases, and random networks (parallel roads, roads from a city to itself, several parts, negative lengths,
// with and without coordinates) against Dijkstra and a Floyd–Warshall over the roads' written directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "algorithms/bellman_ford.h"
#include "algorithms/search_ends.h"
#include "algorithms/straight_line_estimate.h"
#include "tests/core/network_text.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using testing::NumberedName;
using testing::WindowFixture;

struct Outcome {
  Rows rows;
  std::vector<std::string> pauses;
  std::vector<std::string> messages;
};

Outcome RunSearch(WindowFixture& fx, CommandId command, const std::string& start,
                  const std::string& destination) {
  fx.window.startPicker.TypeText(start);
  fx.window.destinationPicker.TypeText(destination);
  Outcome outcome;
  fx.window.pauseHost.onWait = [&] { outcome.pauses.push_back(fx.window.statusField.GetText()); };
  const std::size_t shownBefore = fx.window.messageBox.shown.size();
  fx.Run(command);
  fx.window.pauseHost.onWait = nullptr;
  outcome.rows = fx.Rows();
  for (std::size_t at = shownBefore; at < fx.window.messageBox.shown.size(); ++at)
    outcome.messages.push_back(fx.window.messageBox.shown[at].text);
  return outcome;
}

// Every highlighted road as "a-b", its ends in the order of its forward entry, sorted.
std::vector<std::string> Highlighted(const Network& network) {
  std::vector<std::string> roads;
  for (const City* city : network.Cities())
    for (const Road* road : city->roads)
      if (road->forward && road->color == kHighlight) roads.push_back(city->name + "-" + road->to->name);
  std::sort(roads.begin(), roads.end());
  return roads;
}

// A line west to east, 1 degree of longitude apart: West - Mid - East, and a spur Mid - North that A* should
// never settle on its way east. Lengths are a little above the great-circle distances in miles.
const std::string kLine = "West Mid 70\nMid East 70\nMid North 70\n";
const std::string kLineCoordinates =
    "West 4000000 -10000000\nMid 4000000 -9900000\nEast 4000000 -9800000\nNorth 4100000 -9900000\n";

TEST(ShortestPathSearches, AStarSettlesTowardTheDestinationAndListsThePath) {
  WindowFixture fx;
  fx.Open(kLine, kLineCoordinates);
  const Outcome astar = RunSearch(fx, command::kAStar, "West", "East");
  EXPECT_EQ(astar.rows, (Rows{{"West", "0 miles"}, {"Mid", "70 miles"}, {"East", "140 miles"}}));
  ASSERT_EQ(astar.pauses.size(), 3u) << "North lies off the way and is never settled";
  EXPECT_EQ(astar.pauses[1].rfind("Settled Mid from West -- 70 miles, estimate ", 0), 0u) << astar.pauses[1];
  EXPECT_EQ(astar.pauses[2], "Settled East from Mid -- 140 miles, estimate 0 miles");
  EXPECT_EQ(Highlighted(*fx.logic.CurrentNetwork()), (std::vector<std::string>{"Mid-East", "West-Mid"}));
  EXPECT_EQ(fx.CityNamed("North")->color, kFrontierColor);
  EXPECT_EQ(fx.CityNamed("Mid")->color, kSettledColor);

  // Without coordinates the estimate is 0: every city as near as the destination settles, as in Dijkstra.
  WindowFixture plain;
  plain.Open(kLine);
  const Outcome blind = RunSearch(plain, command::kAStar, "West", "East");
  EXPECT_EQ(blind.rows, astar.rows);
  EXPECT_EQ(blind.pauses.size(), 4u);
  EXPECT_EQ(blind.pauses[0], "Settled West -- 0 miles, estimate 0 miles");
}

TEST(ShortestPathSearches, BidirectionalDijkstraMeetsInTheMiddle) {
  WindowFixture fx;
  fx.Open("A B 1\nB C 1\nC D 1\nD E 1\n");
  const Outcome outcome = RunSearch(fx, command::kBidirectionalDijkstra, "A", "E");
  EXPECT_EQ(outcome.rows,
            (Rows{{"A", "0 miles"}, {"B", "1 miles"}, {"C", "2 miles"}, {"D", "3 miles"}, {"E", "4 miles"}}));
  EXPECT_EQ(outcome.pauses, (std::vector<std::string>{
                                "From the start: settled A -- 0 miles",
                                "From the destination: settled E -- 0 miles",
                                "From the start: settled B from A -- 1 miles",
                                "From the destination: settled D from E -- 1 miles",
                                "Met at C -- 4 miles from A to E",
                            }));
  EXPECT_EQ(Highlighted(*fx.logic.CurrentNetwork()), (std::vector<std::string>{"A-B", "B-C", "C-D", "D-E"}));
  EXPECT_EQ(fx.CityNamed("B")->color, kSettledColor);
  EXPECT_EQ(fx.CityNamed("D")->color, kBackwardSettledColor);
}

TEST(ShortestPathSearches, BellmanFordFollowsWrittenDirectionsPassByPass) {
  WindowFixture fx;
  // Written C to B, so B is reached only round by D; the negative road needs no cycle to be right.
  fx.Open("A D 2\nC B 4\nD B 5\nB C -3\nA C 9\n");
  const Outcome outcome = RunSearch(fx, command::kBellmanFord, "A", "all cities");
  EXPECT_TRUE(outcome.messages.empty());
  EXPECT_EQ(outcome.pauses,
            (std::vector<std::string>{"Pass 1 -- 3 distances lowered", "Pass 2 -- 1 distance lowered",
                                      "Pass 3 -- no distance lowered"}));
  // Nearest first, each block on top of those before: C at 4, D at 2, B at 7.
  EXPECT_EQ(outcome.rows, (Rows{{"A", "0 miles"},
                                {"D", "2 miles"},
                                {"B", "7 miles"},
                                {"A", "0 miles"},
                                {"D", "2 miles"},
                                {"B", "7 miles"},
                                {"C", "4 miles"},
                                {"A", "0 miles"},
                                {"D", "2 miles"}}));
  // One destination: its path alone.
  const Outcome toC = RunSearch(fx, command::kBellmanFord, "A", "C");
  EXPECT_EQ(toC.rows, (Rows{{"A", "0 miles"}, {"D", "2 miles"}, {"B", "7 miles"}, {"C", "4 miles"}}));
}

TEST(ShortestPathSearches, BellmanFordShowsANegativeCycleTheStartReaches) {
  struct Case {
    std::string name;
    std::string mileage;
    Rows rows;
  };
  const std::vector<Case> cases = {
      {"a ring",
       "S A 1\nA B 2\nB C -4\nC A 1\n",
       {{"A", "0 miles"}, {"B", "2 miles"}, {"C", "-2 miles"}, {"A", "-1 miles"}}},
      {"a road from a city to itself", "S A 1\nA A -1\n", {{"A", "0 miles"}, {"A", "-1 miles"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowFixture fx;
    fx.Open(c.mileage);
    const Outcome outcome = RunSearch(fx, command::kBellmanFord, "S", "all cities");
    EXPECT_EQ(outcome.messages, (std::vector<std::string>{std::string(kNegativeCycleFound)}));
    // Round from a city of the ring to itself, whichever city it begins at.
    ASSERT_EQ(outcome.rows.size(), c.rows.size());
    EXPECT_EQ(outcome.rows.front()[0], outcome.rows.back()[0]);
    EXPECT_EQ(outcome.rows.back()[1], c.rows.back()[1]);
    EXPECT_NE(outcome.pauses.back().find(" -- a negative cycle through "), std::string::npos)
        << outcome.pauses.back();
    EXPECT_EQ(fx.CityNamed("A")->color, kRed);
  }
  // A negative ring the start cannot reach along the written directions is no cycle of its paths.
  WindowFixture fx;
  fx.Open("A B 2\nB A -4\nS C 1\n");
  const Outcome apart = RunSearch(fx, command::kBellmanFord, "S", "all cities");
  EXPECT_TRUE(apart.messages.empty());
  EXPECT_EQ(apart.rows, (Rows{{"S", "0 miles"}, {"C", "1 miles"}}));
}

TEST(ShortestPathSearches, ThePickersEdgeCases) {
  for (const CommandId command : {command::kAStar, command::kBidirectionalDijkstra, command::kBellmanFord}) {
    SCOPED_TRACE(static_cast<int>(command));
    WindowFixture none;
    EXPECT_EQ(RunSearch(none, command, "A", "B").messages,
              (std::vector<std::string>{std::string(kNoSuchCity)}));

    WindowFixture fx;
    fx.Open("A B 5\nB C 3\nD E 1\n");
    const Outcome before = RunSearch(fx, command, "A", "C");
    EXPECT_EQ(before.rows, (Rows{{"A", "0 miles"}, {"B", "5 miles"}, {"C", "8 miles"}}));
    EXPECT_EQ(RunSearch(fx, command, "Zed", "C").rows, before.rows) << "the list keeps what it showed";
    // The destination in another part, or the start itself: no row, no highlight.
    for (const char* destination : {"E", "A"}) {
      const Outcome outcome = RunSearch(fx, command, "A", destination);
      EXPECT_TRUE(outcome.rows.empty()) << destination;
      EXPECT_TRUE(outcome.messages.empty());
      // Bellman–Ford's passes mark the roads they relax, whatever is listed.
      if (command != command::kBellmanFord) {
        EXPECT_TRUE(Highlighted(*fx.logic.CurrentNetwork()).empty());
      }
    }
    if (command == command::kBellmanFord) continue;
    // Only Bellman–Ford lists every city; the searches toward one city need one.
    for (const char* destination : {"all cities", "Zed"}) {
      const Outcome outcome = RunSearch(fx, command, "A", destination);
      EXPECT_EQ(outcome.messages, (std::vector<std::string>{std::string(kNoSuchDestination)})) << destination;
      EXPECT_TRUE(outcome.pauses.empty());
    }
  }
}

TEST(ShortestPathSearches, AStarSettlesFewerCitiesThanDijkstraAcrossTheContinent) {
  WindowFixture fx;
  fx.OpenPath(std::string(VELMAR_TEST_DATA) + "/usa.aaa");
  const Outcome dijkstra = RunSearch(fx, command::kDijkstra, "Ravenna", "Reno");
  const Outcome astar = RunSearch(fx, command::kAStar, "Ravenna", "Reno");
  const Outcome both = RunSearch(fx, command::kBidirectionalDijkstra, "Ravenna", "Reno");
  EXPECT_EQ(astar.rows.back(), dijkstra.rows.back());
  EXPECT_EQ(both.rows.back(), dijkstra.rows.back());
  // Reno is among the farthest cities from Ohio: Dijkstra would settle nearly every city before it.
  EXPECT_LT(astar.pauses.size(), fx.logic.CurrentNetwork()->CityCount() * 9 / 10);
  StraightLineEstimate estimate(*fx.logic.CurrentNetwork());
  EXPECT_GT(estimate.Ratio(), 0.0);
}

TEST(ShortestPathSearches, TheEstimateIsZeroWhereNoneIsSafe) {
  struct Case {
    std::string name;
    std::string mileage;
    std::string coordinates;
    bool estimates;
  };
  const std::string places = "West 4000000 -10000000\nMid 4000000 -9900000\nEast 4000000 -9800000\n";
  const std::vector<Case> cases = {
      {"placed, every length above 0", "West Mid 70\nMid East 70\n", places, true},
      {"no coordinates", "West Mid 70\nMid East 70\n", "", false},
      {"a length of 0", "West Mid 70\nMid East 0\n", places, false},
      {"a negative length", "West Mid 70\nMid East -5\n", places, false},
      {"every road's ends at one place", "West Mid 70\n", "West 4000000 -9900000\nMid 4000000 -9900000\n",
       false},
      {"a latitude that is no number", "West Mid 70\nMid East 70\n", places + "East nan 0\n", false},
      {"a latitude past the pole", "West Mid 70\nMid East 70\n", places + "East 9500000 0\n", false},
      {"an infinite longitude", "West Mid 70\nMid East 70\n", places + "East 4000000 inf\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowFixture fx;
    fx.Open(c.mileage, c.coordinates);
    ASSERT_TRUE(fx.logic.CurrentNetwork());
    const StraightLineEstimate estimate(*fx.logic.CurrentNetwork());
    EXPECT_EQ(estimate.Ratio() > 0.0, c.estimates);
    // Whatever the estimate, A* finds Dijkstra's distance.
    const Outcome dijkstra = RunSearch(fx, command::kDijkstra, "West", "Mid");
    EXPECT_EQ(RunSearch(fx, command::kAStar, "West", "Mid").rows, dijkstra.rows);
  }
}

// ---- Random networks against plain references ----

struct RandomCase {
  unsigned seed;
  bool negative;     // some lengths below 0 (and 0)
  bool coordinates;  // a coordinates file, each city at a random place
};

struct Reference {
  std::vector<Distance> distance;  // kUnreached where not reached
  std::size_t settledUpToDestination = 0;
};

// Dijkstra as the program's runs it, scanning the whole list for the smallest key (ties to the city nearer
// the head) and never changing a settled city: how many cities it settles up to the destination.
Reference PlainDijkstra(const Network& network, const City& start, const City& destination) {
  const std::vector<City*>& cities = network.Cities();
  Reference ref;
  ref.distance.assign(network.CityCount(), kUnreached);
  std::vector<bool> settled(network.CityCount(), false);
  ref.distance[start.id] = 0;
  bool destinationSettled = false;
  for (;;) {
    const City* next = nullptr;
    for (const City* city : cities)
      if (!settled[city->id] && ref.distance[city->id] != kUnreached &&
          (next == nullptr || ref.distance[city->id] < ref.distance[next->id]))
        next = city;
    if (next == nullptr) break;
    settled[next->id] = true;
    if (!destinationSettled) ++ref.settledUpToDestination;
    if (next == &destination) destinationSettled = true;
    for (const Road* road : next->roads)
      if (!settled[road->to->id] && ref.distance[next->id] + road->length < ref.distance[road->to->id])
        ref.distance[road->to->id] = ref.distance[next->id] + road->length;
  }
  return ref;
}

// Floyd–Warshall over the forward entries: the shortest walk lengths, and which cities lie on a negative
// cycle (their own entry below 0).
std::vector<std::vector<Distance>> FloydWarshall(const Network& network) {
  const std::size_t n = network.CityCount();
  std::vector<std::vector<Distance>> d(n, std::vector<Distance>(n, kUnreached));
  for (std::size_t i = 0; i < n; ++i) d[i][i] = 0;
  for (const City* city : network.Cities())
    for (const Road* road : city->roads)
      if (road->forward)
        d[city->id][road->to->id] = std::min<Distance>(d[city->id][road->to->id], road->length);
  for (std::size_t k = 0; k < n; ++k)
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j)
        if (d[i][k] != kUnreached && d[k][j] != kUnreached && d[i][k] + d[k][j] < d[i][j])
          d[i][j] = d[i][k] + d[k][j];
  return d;
}

class RandomShortestPathNetworks : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomShortestPathNetworks, AgreeWithThePlainReferences) {
  const RandomCase param = GetParam();
  std::mt19937 random(param.seed);
  const int cityCount = std::uniform_int_distribution<int>(2, 24)(random);
  std::uniform_int_distribution<int> anyCity(0, cityCount - 1);
  std::uniform_int_distribution<int> anyLength(param.negative ? -4 : 1, 30);
  // Placed cities lie in a box some 200 miles wide; their roads (unless negative) are a little longer than
  // the great circle between their ends, so that the estimate steers and a too large one would show.
  std::vector<std::pair<int, int>> places;
  std::string coordinates;
  if (param.coordinates) {
    std::uniform_int_distribution<int> latitude(4000000, 4300000);
    std::uniform_int_distribution<int> longitude(-10000000, -9600000);
    for (int c = 0; c < cityCount; ++c) {
      places.emplace_back(latitude(random), longitude(random));
      coordinates += NumberedName('R', c) + " " + std::to_string(places.back().first) + " " +
                     std::to_string(places.back().second) + "\n";
    }
  }
  std::uniform_real_distribution<double> detour(1.0, 1.2);
  const auto roadLength = [&](int a, int b) {
    if (!param.coordinates || param.negative) return anyLength(random);
    const double miles = 3959.0 * GreatCircleAngle(places[a].first * 1e-5, places[a].second * 1e-5,
                                                   places[b].first * 1e-5, places[b].second * 1e-5);
    return std::max(1, static_cast<int>(miles * detour(random)) + 1);
  };
  std::string mileage;
  const int roadCount = std::uniform_int_distribution<int>(1, cityCount * 3)(random);
  for (int r = 0; r < roadCount; ++r) {
    const int a = anyCity(random);
    const int b = random() % 8 == 0 ? a : anyCity(random);
    mileage +=
        NumberedName('R', a) + " " + NumberedName('R', b) + " " + std::to_string(roadLength(a, b)) + "\n";
    if (random() % 6 == 0)  // a parallel road, written either way
      mileage +=
          NumberedName('R', b) + " " + NumberedName('R', a) + " " + std::to_string(roadLength(a, b)) + "\n";
  }
  WindowFixture fx;
  fx.Open(mileage, coordinates);
  const Network& network = *fx.logic.CurrentNetwork();
  std::uniform_int_distribution<std::size_t> anyListed(0, network.CityCount() - 1);
  const auto fw = FloydWarshall(network);
  const std::string unit = " miles";
  const auto text = [&](Distance d) { return std::to_string(d) + unit; };

  for (int pair = 0; pair < 8; ++pair) {
    const City& start = *network.Cities()[anyListed(random)];
    const City& destination = *network.Cities()[anyListed(random)];
    SCOPED_TRACE(start.name + " to " + destination.name);
    const Reference ref = PlainDijkstra(network, start, destination);
    const Outcome dijkstra = RunSearch(fx, command::kDijkstra, start.name, destination.name);
    const bool reached = &start != &destination && ref.distance[destination.id] != kUnreached;
    ASSERT_EQ(dijkstra.rows.empty(), !reached);

    // Every listed path runs along roads, each row's distance the one before plus the road between them.
    const auto checkPath = [&](const Rows& rows, bool forwardOnly) {
      for (std::size_t at = 1; at < rows.size(); ++at) {
        const City* a = fx.CityNamed(rows[at - 1][0]);
        const City* b = fx.CityNamed(rows[at][0]);
        ASSERT_TRUE(a && b);
        Distance shortest = kUnreached;
        for (const Road* road : a->roads)
          if (road->to == b && (!forwardOnly || road->forward))
            shortest = std::min<Distance>(shortest, road->length);
        ASSERT_NE(shortest, kUnreached) << a->name << "-" << b->name;
        EXPECT_EQ(std::stoll(rows[at][1]), std::stoll(rows[at - 1][1]) + shortest);
      }
    };

    const Outcome astar = RunSearch(fx, command::kAStar, start.name, destination.name);
    ASSERT_EQ(astar.rows.size() > 0, reached);
    if (reached) {
      EXPECT_EQ(astar.rows.back()[1], dijkstra.rows.back()[1]);
      EXPECT_EQ(astar.rows.front()[0], start.name);
      EXPECT_EQ(astar.rows.back()[0], destination.name);
      checkPath(astar.rows, false);
      EXPECT_LE(astar.pauses.size(), ref.settledUpToDestination);
    }

    const Outcome both = RunSearch(fx, command::kBidirectionalDijkstra, start.name, destination.name);
    if (!param.negative) {
      ASSERT_EQ(both.rows.size() > 0, reached);
      if (reached) {
        EXPECT_EQ(both.rows.back()[1], dijkstra.rows.back()[1]);
      }
    }
    if (!both.rows.empty()) {
      EXPECT_EQ(both.rows.front()[0], start.name);
      EXPECT_EQ(both.rows.back()[0], destination.name);
      checkPath(both.rows, false);
    }

    // Bellman–Ford along the written directions, against Floyd–Warshall.
    bool cycleReached = false;
    for (std::size_t v = 0; v < network.CityCount(); ++v)
      if (fw[start.id][v] != kUnreached && fw[v][v] < 0) cycleReached = true;
    const Outcome bellman = RunSearch(fx, command::kBellmanFord, start.name, "all cities");
    if (cycleReached) {
      ASSERT_EQ(bellman.messages, (std::vector<std::string>{std::string(kNegativeCycleFound)}));
      ASSERT_GE(bellman.rows.size(), 2u);
      EXPECT_EQ(bellman.rows.front()[0], bellman.rows.back()[0]);
      EXPECT_LT(std::stoll(bellman.rows.back()[1]), 0);
      checkPath(bellman.rows, true);
      continue;
    }
    EXPECT_TRUE(bellman.messages.empty());
    std::map<std::string, std::string> listed;  // each block's last city and its distance
    std::size_t blocks = 0;
    for (std::size_t at = 0; at < bellman.rows.size(); ++at) {
      if (at + 1 == bellman.rows.size() || bellman.rows[at + 1][0] == start.name) {
        ++blocks;
        listed[bellman.rows[at][0]] = bellman.rows[at][1];
      }
    }
    std::size_t reachable = 0;
    for (const City* city : network.Cities()) {
      if (city == &start || fw[start.id][city->id] == kUnreached) continue;
      ++reachable;
      EXPECT_EQ(listed[city->name], text(fw[start.id][city->id])) << city->name;
    }
    EXPECT_EQ(blocks, reachable);
    const Outcome bellmanTo = RunSearch(fx, command::kBellmanFord, start.name, destination.name);
    checkPath(bellmanTo.rows, true);
    if (&destination != &start && fw[start.id][destination.id] != kUnreached) {
      ASSERT_FALSE(bellmanTo.rows.empty());
      EXPECT_EQ(bellmanTo.rows.back()[1], text(fw[start.id][destination.id]));
    }
  }
}

std::vector<RandomCase> RandomCases() {
  std::vector<RandomCase> cases;
  for (unsigned seed = 1; seed <= 36; ++seed) cases.push_back({seed, seed % 3 == 0, seed % 2 == 0});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Seeded, RandomShortestPathNetworks, ::testing::ValuesIn(RandomCases()),
                         [](const ::testing::TestParamInfo<RandomCase>& info) {
                           return "seed" + std::to_string(info.param.seed) +
                                  (info.param.negative ? "_negative" : "") +
                                  (info.param.coordinates ? "_placed" : "");
                         });

}  // namespace
}  // namespace velmar
