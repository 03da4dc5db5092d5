// Kruskal and Prim: rows, pauses, highlights and map requests step by step, ties, parallel and self roads,
// separate parts, long roads, and minimum total length on random networks.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <queue>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "algorithms/joining_city_queue.h"
#include "algorithms/kruskal.h"
#include "algorithms/prim.h"
#include "tests/core/network_text.h"
#include "tests/core/step_recorder.h"
#include "tests/core/tally_view.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::StepRecorder;
using testing::Table;
using testing::WindowFixture;

using Names = std::vector<std::string>;

const std::string kTriangle = "X Y 5\nX Z 7\nY Z 3\n";

struct TreeStep {
  std::string text;
  Names highlighted;
};

struct TreeCase {
  const char* name;
  CommandId command;
  Table rows;
  std::vector<TreeStep> steps;
  bool updatesAtOnce;  // the map is repainted before each pause, not only during it
};

TEST(SpanningTrees, TriangleRowForRowAndPauseForPause) {
  const std::vector<TreeCase> cases = {
      {"Kruskal",
       command::kKruskal,
       {{"Y", "Z", "3 miles"}, {"X", "Y", "5 miles"}},  // X-Z closes a cycle: no row, no pause
       {{"Adding Y to Z -- 3 miles", {"Y-Z"}}, {"Adding X to Y -- 5 miles", {"X-Y", "Y-Z"}}},
       true},
      {"Prim",
       command::kPrim,
       {{"Y", "X", "5 miles"}, {"Z", "Y", "3 miles"}},
       {{"Adding Y to X -- 5 miles", {"X-Y"}}, {"Adding Z to Y -- 3 miles", {"X-Y", "Y-Z"}}},
       false},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    WindowFixture fx;
    fx.Open(kTriangle);
    fx.window.startPicker.TypeText("X");
    StepRecorder steps(fx);
    steps.Run(c.command);

    EXPECT_EQ(fx.Titles(), (Names{"From", "To", "Length"}));
    EXPECT_EQ(fx.Rows(), c.rows);
    ASSERT_EQ(steps.pauses.size(), c.steps.size());
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
      SCOPED_TRACE("pause " + std::to_string(k + 1));
      const int n = static_cast<int>(k + 1);
      EXPECT_EQ(steps.pauses[k].text, c.steps[k].text);
      EXPECT_EQ(steps.pauses[k].rows, k + 1);
      EXPECT_EQ(steps.pauses[k].highlighted, c.steps[k].highlighted);
      EXPECT_EQ(steps.pauses[k].invalidations, n);
      EXPECT_EQ(steps.pauses[k].updates, c.updatesAtOnce ? n : 0);
    }
    // Each immediate repaint already shows the road just added.
    EXPECT_EQ(steps.highlightsAtUpdate, c.updatesAtOnce ? (std::vector<int>{2, 4}) : (std::vector<int>{}));
    EXPECT_EQ(steps.InvalidationsSinceStart(), 3);  // one per added road and a final one
    EXPECT_EQ(testing::HighlightedEntries(fx.logic.CurrentNetwork()), 4);
    EXPECT_EQ(fx.logic.CurrentRun(), nullptr);  // the run and its road heap end with the command
  }
}

// ---- Kruskal ----

TEST(Kruskal, OfEqualRoadsJoiningTheSameTwoTreesTheOneTheHeapGivesFirstIsTaken) {
  // The two 2-mile roads leave the heap as Pa-Qa, then Pb-Qb (collected Pb-Qb first, and the later insertion
  // rises above it); the second then closes a cycle.
  WindowFixture fx;
  fx.Open("Pa Pb 1\nQa Qb 1\nPa Qa 2\nPb Qb 2\n");
  StepRecorder steps(fx);
  steps.Run(command::kKruskal);
  EXPECT_EQ(fx.Rows(), (Table{{"Pa", "Pb", "1 miles"}, {"Qa", "Qb", "1 miles"}, {"Pa", "Qa", "2 miles"}}));
  EXPECT_EQ(steps.pauses.size(), 3u);
  EXPECT_EQ(testing::HighlightedRoads(fx.logic.CurrentNetwork()), (Names{"Pa-Pb", "Pa-Qa", "Qa-Qb"}));
}

TEST(Kruskal, SeparatePartsGiveOneTreeEach) {
  WindowFixture fx;
  fx.Open("Aa Ab 1\nAb Ac 2\nAc Aa 2\nBa Bb 3\nCa Cb 4\nCb Cc 1\nCa Cc 9\nCc Cc 1\n");
  fx.Run(command::kKruskal);
  EXPECT_EQ(fx.Rows().size(), 8u - 3u);  // N - P
  EXPECT_EQ(fx.window.pauseHost.waits, 5);
}

TEST(Kruskal, RunTwiceListsTheSameRows) {
  WindowFixture fx;
  fx.OpenPath(std::string(VELMAR_TEST_DATA) + "/usa.aaa");
  fx.Run(command::kKruskal);
  const Table rows = fx.Rows();
  EXPECT_EQ(rows.size(), fx.logic.CurrentNetwork()->CityCount() - 1);
  fx.Run(command::kKruskal);
  EXPECT_EQ(fx.Rows(), rows);
}

TEST(Kruskal, WithNoNetworkShowsTheColumnsAndNoRowWithoutAPause) {
  WindowFixture fx;
  fx.Run(command::kKruskal);
  EXPECT_EQ(fx.Titles(), (Names{"From", "To", "Length"}));
  EXPECT_TRUE(fx.Rows().empty());
  EXPECT_EQ(fx.window.pauseHost.waits, 0);
  EXPECT_TRUE(fx.Messages().empty());
}

// Eight cities, each a tree of its own.
struct UnionFixture {
  UnionFixture() { trees.Reset(8); }
  static constexpr std::uint32_t kRoot = CityTrees::kRoot;
  CityTrees trees;
};

TEST(CityTrees, EqualWeightsMakeTheFromCitysRootTheRoot) {
  UnionFixture f;
  EXPECT_TRUE(f.trees.Join(1, 0));
  EXPECT_EQ(f.trees.Parent(0), 1u);
  EXPECT_EQ(f.trees.Parent(1), f.kRoot);
  EXPECT_EQ(f.trees.Weight(1), 3);  // twice the cities, less one
}

TEST(CityTrees, TheHeavierRootWinsWhicheverEndItIs) {
  for (const bool heavyIsFrom : {true, false}) {
    UnionFixture f;
    ASSERT_TRUE(f.trees.Join(0, 1));  // tree {0, 1}, root 0, weight 3
    EXPECT_TRUE(heavyIsFrom ? f.trees.Join(1, 2) : f.trees.Join(2, 1));
    EXPECT_EQ(f.trees.Parent(2), 0u);
    EXPECT_EQ(f.trees.Weight(0), 5);
  }
}

TEST(CityTrees, CompressesBothChainsAndRefusesARoadWithinOneTree) {
  UnionFixture f;
  // Chains 2 -> 1 -> 0 and 5 -> 4 -> 3, built by hand; both roots of weight 5.
  f.trees.Set(2, 1, 1);
  f.trees.Set(1, 0, 1);
  f.trees.Set(0, f.kRoot, 5);
  f.trees.Set(5, 4, 1);
  f.trees.Set(4, 3, 1);
  f.trees.Set(3, f.kRoot, 5);
  EXPECT_TRUE(f.trees.Join(2, 5));
  EXPECT_EQ(f.trees.Parent(2), 0u);
  EXPECT_EQ(f.trees.Parent(5), 3u);  // compressed to its old root before the join
  EXPECT_EQ(f.trees.Parent(3), 0u);
  EXPECT_EQ(f.trees.Weight(0), 11);

  EXPECT_FALSE(f.trees.Join(4, 5));
  EXPECT_EQ(f.trees.Parent(4), 0u);
  EXPECT_EQ(f.trees.Parent(5), 0u);
  EXPECT_EQ(f.trees.Weight(0), 11);
  EXPECT_FALSE(f.trees.Join(6, 6));  // a road from a city to itself
  EXPECT_EQ(f.trees.Parent(6), f.kRoot);
}

// ---- Prim ----

TEST(Prim, OfCitiesWithEqualKeysTheOneNearerTheHeadJoinsFirst) {
  struct TieCase {
    std::string mileage;
    Table rows;
  };
  const std::vector<TieCase> cases = {
      // The list runs newest first: Bb, Start, Aa.
      {"Start Aa 5\nStart Bb 5\n", {{"Bb", "Start", "5 miles"}, {"Aa", "Start", "5 miles"}}},
      {"Start Bb 5\nStart Aa 5\n", {{"Aa", "Start", "5 miles"}, {"Bb", "Start", "5 miles"}}},
      // Cc gets key 2 from Aa, Dd key 2 from Bb; Dd is nearer the head.
      {"Start Aa 1\nStart Bb 1\nAa Cc 2\nBb Dd 2\n",
       {{"Bb", "Start", "1 miles"},
        {"Aa", "Start", "1 miles"},
        {"Dd", "Bb", "2 miles"},
        {"Cc", "Aa", "2 miles"}}},
  };
  for (const TieCase& c : cases) {
    WindowFixture fx;
    fx.Open(c.mileage);
    fx.window.startPicker.TypeText("Start");
    fx.Run(command::kPrim);
    EXPECT_EQ(fx.Rows(), c.rows) << c.mileage;
  }
}

struct ParallelCase {
  const char* name;
  std::string mileage;
  Table rows;
  Names highlighted;
};

TEST(Prim, ParallelAndSelfRoadsGiveOneRowPerJoiningCity) {
  const std::vector<ParallelCase> cases = {
      {"the start keeps the shorter of two parallel roads",
       "Start Aa 4\nStart Aa 9\nStart Bb 6\n",
       {{"Aa", "Start", "4 miles"}, {"Bb", "Start", "6 miles"}},
       {"Start-Aa", "Start-Bb"}},
      {"two equal parallel roads to the parent: one row, the road added last highlighted",
       "Start Aa 1\nAa Bb 5\nBb Aa 5\nAa Bb 8\n",
       {{"Aa", "Start", "1 miles"}, {"Bb", "Aa", "5 miles"}},
       {"Bb-Aa", "Start-Aa"}},
      {"equal parallel roads from the start",
       "Start Aa 3\nAa Start 3\n",
       {{"Aa", "Start", "3 miles"}},
       {"Aa-Start"}},
      {"roads from a city to itself",
       "Start Start 1\nStart Aa 5\nAa Aa 2\n",
       {{"Aa", "Start", "5 miles"}},
       {"Start-Aa"}},
  };
  for (const ParallelCase& c : cases) {
    SCOPED_TRACE(c.name);
    WindowFixture fx;
    fx.Open(c.mileage);
    fx.window.startPicker.TypeText("Start");
    StepRecorder steps(fx);
    steps.Run(command::kPrim);
    EXPECT_EQ(fx.Rows(), c.rows);
    EXPECT_EQ(steps.pauses.size(), c.rows.size());
    EXPECT_EQ(testing::HighlightedRoads(fx.logic.CurrentNetwork()), c.highlighted);
    EXPECT_EQ(testing::HighlightedEntries(fx.logic.CurrentNetwork()), 2 * static_cast<int>(c.rows.size()));
  }
}

TEST(SpanningTrees, RoadsLongerThanSixteenBitsAreJoinedByBothCommands) {
  const std::string mileage = "Aa Bb 40000\nBb Cc 70000\nCc Dd 2147483647\nDd Aa 2147483647\n";
  for (const CommandId tree : {command::kKruskal, command::kPrim}) {
    WindowFixture fx;
    fx.Open(mileage);
    fx.window.startPicker.TypeText("Aa");
    fx.Run(tree);
    const Table rows = fx.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][2], "40000 miles");
    EXPECT_EQ(rows[1][2], "70000 miles");
    EXPECT_EQ(rows[2][2], "2147483647 miles");
  }
}

TEST(Prim, ListsOnlyTheStartCitysPart) {
  WindowFixture fx;
  fx.Open("Aa Ab 1\nAb Ac 2\nBa Bb 3\nCa Cb 4\n");
  fx.window.startPicker.TypeText("Ab");
  StepRecorder steps(fx);
  steps.Run(command::kPrim);
  EXPECT_EQ(fx.Rows(), (Table{{"Aa", "Ab", "1 miles"}, {"Ac", "Ab", "2 miles"}}));
  EXPECT_EQ(steps.InvalidationsSinceStart(), 3);
}

TEST(Prim, StartCityWithoutRoadsShowsTheColumnsAndNoRowWithoutAPause) {
  WindowFixture fx;
  fx.Open("Aa Ab 5\n");
  fx.logic.CurrentNetwork()->FindOrAddCity("Lone");  // no line of a mileage file makes a city without roads
  fx.window.startPicker.TypeText("Lone");
  StepRecorder steps(fx);
  steps.Run(command::kPrim);
  EXPECT_EQ(fx.Titles(), (Names{"From", "To", "Length"}));
  EXPECT_TRUE(fx.Rows().empty());
  EXPECT_TRUE(steps.pauses.empty());
  EXPECT_EQ(steps.InvalidationsSinceStart(), 1);
}

TEST(Prim, UnknownStartCityShowsTheMessageAndLeavesTheList) {
  WindowFixture fx;
  fx.Open(kTriangle);
  fx.window.startPicker.TypeText("X");
  fx.Run(command::kKruskal);
  const Table rows = fx.Rows();
  fx.window.startPicker.TypeText("W");
  fx.Run(command::kPrim);
  EXPECT_EQ(fx.Messages(), Names{"NO SUCH NODE IN LIST OF CITIES"});
  EXPECT_EQ(fx.Rows(), rows);
  EXPECT_EQ(testing::HighlightedEntries(fx.logic.CurrentNetwork()), 0);  // the reset ran before the lookup

  WindowFixture none;
  none.Run(command::kPrim);
  EXPECT_EQ(none.Messages(), Names{"NO SUCH NODE IN LIST OF CITIES"});
}

TEST(Prim, RunTwiceListsTheSameRows) {
  WindowFixture fx;
  fx.OpenPath(std::string(VELMAR_TEST_DATA) + "/usa.aaa");
  fx.window.startPicker.TypeText("Toledo");
  fx.Run(command::kPrim);
  const Table rows = fx.Rows();
  EXPECT_EQ(rows.size(), fx.logic.CurrentNetwork()->CityCount() - 1);
  fx.Run(command::kPrim);
  EXPECT_EQ(fx.Rows(), rows);
}

// ---- Cross-checks on random networks ----

// The least total length of a forest spanning the cities the mask selects, from the mileage lines alone: the
// simple quadratic method on a table of the shortest road between each pair.
std::int64_t MinimumForestLength(const testing::RandomNetwork& plan, const std::vector<bool>& selected) {
  const int n = plan.cities;
  constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
  std::vector<std::vector<std::int64_t>> shortest(n, std::vector<std::int64_t>(n, kNone));
  for (const testing::PlannedRoad& r : plan.roads) {
    if (r.a == r.b) continue;
    shortest[r.a][r.b] = shortest[r.b][r.a] = std::min<std::int64_t>(shortest[r.a][r.b], r.length);
  }
  std::vector<bool> inTree(n, false);
  std::vector<std::int64_t> best(n, kNone);
  std::int64_t total = 0;
  for (int root = 0; root < n; ++root) {
    if (!selected[root] || inTree[root]) continue;
    best[root] = 0;
    for (;;) {
      int next = -1;
      for (int c = 0; c < n; ++c)
        if (selected[c] && !inTree[c] && best[c] != kNone && (next < 0 || best[c] < best[next])) next = c;
      if (next < 0) break;
      inTree[next] = true;
      total += best[next];
      for (int c = 0; c < n; ++c)
        if (!inTree[c] && shortest[next][c] < best[c]) best[c] = shortest[next][c];
    }
  }
  return total;
}

std::int64_t RowsLength(const Table& rows) {
  std::int64_t total = 0;
  for (const auto& row : rows) total += std::stoll(row[2]);
  return total;
}

// Cities named by some road, and those the start reaches.
std::vector<bool> Named(const testing::RandomNetwork& plan) {
  std::vector<bool> named(plan.cities, false);
  for (const testing::PlannedRoad& r : plan.roads) named[r.a] = named[r.b] = true;
  return named;
}

std::vector<bool> Reached(const testing::RandomNetwork& plan, int start) {
  std::vector<bool> reached(plan.cities, false);
  reached[start] = true;
  for (bool grew = true; grew;) {
    grew = false;
    for (const testing::PlannedRoad& r : plan.roads) {
      if (reached[r.a] != reached[r.b]) reached[r.a] = reached[r.b] = grew = true;
    }
  }
  return reached;
}

TEST(Kruskal, TakesEachRoadOfTheListingThatJoinsTwoTreesAndBuildsAMinimumForest) {
  std::mt19937 random(5);
  for (int trial = 0; trial < 30; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const testing::RandomNetwork plan =
        testing::MakeRandomNetwork(random, 30, 15 + 2 * trial, trial % 2 ? 3 : 50);
    WindowFixture fx;
    fx.Open(plan.Mileage());
    fx.Run(command::kListRoadsAll);
    const Table listing = fx.Rows();
    StepRecorder steps(fx);
    steps.Run(command::kKruskal);
    const Table rows = fx.Rows();

    // The listing gives the heap's order; a plain union-find over it picks the roads Kruskal must take.
    std::map<std::string, std::string> up;
    auto root = [&](std::string c) {
      while (up.count(c)) c = up[c];
      return c;
    };
    Table expected;
    for (const auto& road : listing) {
      const std::string a = root(road[0]), b = root(road[1]);
      if (a == b) continue;
      up[b] = a;
      expected.push_back(road);
    }
    EXPECT_EQ(rows, expected);
    // A pause after each row, naming its road.
    ASSERT_EQ(steps.pauses.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
      EXPECT_EQ(steps.pauses[k].text,
                "Adding " + expected[k][0] + " to " + expected[k][1] + " -- " + expected[k][2]);
      EXPECT_EQ(steps.pauses[k].rows, k + 1);
    }
    EXPECT_EQ(RowsLength(rows), MinimumForestLength(plan, Named(plan)));
    EXPECT_EQ(testing::HighlightedEntries(fx.logic.CurrentNetwork()), 2 * static_cast<int>(rows.size()));
  }
}

// The choice by a scan of the whole city list, as the rule reads, on the loaded records. A run told to stop
// at a row stops at that row's entry, the keys that the entries before it gave lowered; keys and parents
// (by list place) as the scan left them.
struct ScanState {
  std::vector<Distance> key;
  std::vector<City*> parent;
};
Table ScanPrim(const Network& network, City& start, std::size_t stopAtRow = SIZE_MAX,
               ScanState* state = nullptr) {
  const std::vector<City*>& cities = network.Cities();
  std::vector<Distance> key(cities.size(), kUnreached);
  std::vector<City*> parent(cities.size(), nullptr);
  std::vector<bool> inTree(cities.size(), false);
  inTree[start.index] = true;
  for (const Road* road : start.roads) {
    if (road->to != &start && road->length < key[road->to->index]) {
      key[road->to->index] = road->length;
      parent[road->to->index] = &start;
    }
  }
  Table rows;
  for (;;) {
    City* chosen = nullptr;
    for (City* city : cities) {
      if (!inTree[city->index] && key[city->index] != kUnreached &&
          (chosen == nullptr || key[city->index] < key[chosen->index]))
        chosen = city;
    }
    if (chosen == nullptr) break;
    inTree[chosen->index] = true;
    bool reported = false;
    for (const Road* road : chosen->roads) {
      if (!reported && road->to == parent[chosen->index]) {
        reported = true;
        rows.push_back({chosen->name, road->to->name, std::to_string(road->length) + " miles"});
        if (rows.size() == stopAtRow) {
          if (state != nullptr) *state = {key, parent};
          return rows;
        }
      }
      if (road->length < key[road->to->index] && !inTree[road->to->index]) {
        key[road->to->index] = road->length;
        parent[road->to->index] = chosen;
      }
    }
  }
  if (state != nullptr) *state = {key, parent};
  return rows;
}

TEST(Prim, ChoosesAsTheScanOfTheCityListDoesAndBuildsAMinimumTree) {
  std::mt19937 random(17);
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const testing::RandomNetwork plan =
        testing::MakeRandomNetwork(random, 35, 20 + 3 * trial, trial % 3 ? 3 : 40);
    const int start = plan.roads[trial % plan.roads.size()].a;
    WindowFixture fx;
    fx.Open(plan.Mileage());
    fx.window.startPicker.TypeText(testing::NumberedName('R', start));
    fx.Run(command::kPrim);
    const Table rows = fx.Rows();
    EXPECT_EQ(rows, ScanPrim(*fx.logic.CurrentNetwork(), *fx.CityNamed(testing::NumberedName('R', start))));
    const std::vector<bool> reached = Reached(plan, start);
    EXPECT_EQ(static_cast<int>(rows.size()),
              static_cast<int>(std::count(reached.begin(), reached.end(), true)) - 1);
    EXPECT_EQ(RowsLength(rows), MinimumForestLength(plan, reached));
  }
}

// Every 32-bit length, negative ones and the ends of the range among them, with ties: the queue orders
// keys below the tie-breaker in one number, so a key whose sign or top bit went wrong would show here.
TEST(Prim, LengthsOfEveryRangeChooseAsTheScanDoes) {
  const std::vector<std::int32_t> lengths = {
      std::numeric_limits<std::int32_t>::min(), -70000, -1, 0, 1, 2, 65536,
      std::numeric_limits<std::int32_t>::max()};
  std::mt19937 random(29);
  for (int trial = 0; trial < 20; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    testing::RandomNetwork plan = testing::MakeRandomNetwork(random, 25, 60, 3);
    for (testing::PlannedRoad& road : plan.roads) road.length = lengths[random() % lengths.size()];
    WindowFixture fx;
    fx.Open(plan.Mileage());
    City& start = *fx.CityNamed(testing::NumberedName('R', plan.roads.front().a));
    fx.window.startPicker.TypeText(start.name);
    fx.Run(command::kPrim);
    EXPECT_EQ(fx.Rows(), ScanPrim(*fx.logic.CurrentNetwork(), start)) << plan.Mileage();
  }
}

// The queue against a plain heap of (key, place in the list): random offers, keys that only go down, cities
// taken in between, entries left behind by a lowered key or a taken city.
TEST(Prim, TheQueueTakesCitiesInThePlainHeapsOrder) {
  struct Keys {  // what the queue asks of the run, by city id
    std::vector<Distance> key;
    std::vector<bool> visited;
    bool VisitedAt(std::size_t id) const { return visited[id]; }
    Distance KeyAt(std::size_t id) const { return key[id]; }
  };
  std::mt19937 random(41);
  for (int trial = 0; trial < 30; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const int count = 1 + static_cast<int>(random() % 60);
    std::vector<City> cities(static_cast<std::size_t>(count));
    std::vector<std::uint32_t> places(cities.size());
    for (std::uint32_t i = 0; i < places.size(); ++i) places[i] = i;
    std::shuffle(places.begin(), places.end(), random);
    for (std::size_t i = 0; i < cities.size(); ++i) {
      cities[i].id = static_cast<std::uint32_t>(i);
      cities[i].index = places[i];
    }
    Keys keys{std::vector<Distance>(cities.size(), kUnreached), std::vector<bool>(cities.size(), false)};
    JoiningCityQueue queue;
    using Plain = std::tuple<Distance, std::uint32_t, std::uint32_t>;  // key, place, id
    std::priority_queue<Plain, std::vector<Plain>, std::greater<>> plain;
    const auto plainNearest = [&]() -> int {
      while (!plain.empty()) {
        const auto [key, place, id] = plain.top();
        plain.pop();
        if (!keys.visited[id] && keys.key[id] == key) return static_cast<int>(id);
      }
      return -1;
    };
    const std::int32_t low = trial % 2 ? std::numeric_limits<std::int32_t>::min() : -5;
    for (int step = 0; step < 200; ++step) {
      if (random() % 3 != 0) {
        const std::size_t id = random() % cities.size();
        const std::int32_t key =
            trial % 2 ? static_cast<std::int32_t>(random()) : static_cast<std::int32_t>(random() % 11) - 5;
        if (keys.visited[id] || key >= keys.key[id] || key < low) continue;
        keys.key[id] = key;
        queue.Offer(cities[id], id, key);
        plain.push({key, cities[id].index, static_cast<std::uint32_t>(id)});
        continue;
      }
      const JoiningCityQueue::Entry* nearest = queue.Nearest(keys);
      const int expected = plainNearest();
      ASSERT_EQ(nearest != nullptr ? static_cast<int>(nearest->id) : -1, expected);
      if (nearest == nullptr) continue;
      EXPECT_EQ(nearest->Key(), keys.key[nearest->id]);
      EXPECT_EQ(nearest->roads, *cities[nearest->id].roads.begin());
      keys.visited[nearest->id] = true;
      queue.Pop();
    }
  }
}

// A view whose user chooses another command at the given pause.
class StoppingView : public testing::TallyView {
 public:
  StoppingView(Network& network, std::string start, int stopAt)
      : TallyView(network, std::move(start)), stopAt_(stopAt) {}
  bool Pause(std::string text) override { return TallyView::Pause(std::move(text)) && pauses < stopAt_; }

 private:
  int stopAt_;
};

// A run stopped at a pause leaves its rows and the keys as a run taking the entries in turn would: lowered by
// the entries before the row's, and by none after it.
TEST(Prim, ARunStoppedAtAPauseLeavesTheKeysTheEntriesBeforeItsRowGave) {
  std::mt19937 random(53);
  for (int trial = 0; trial < 30; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const testing::RandomNetwork plan = testing::MakeRandomNetwork(random, 30, 70, trial % 2 ? 3 : 30);
    WindowFixture fx;
    fx.Open(plan.Mileage());
    Network& network = *fx.logic.CurrentNetwork();
    City& start = *fx.CityNamed(testing::NumberedName('R', plan.roads.front().a));
    const int stopAt = 1 + static_cast<int>(random() % 12);
    StoppingView view(network, start.name, stopAt);
    PrimRun run(view);
    run.Run();

    ScanState state;
    const Table rows = ScanPrim(network, start, static_cast<std::size_t>(stopAt), &state);
    ASSERT_EQ(view.rows, rows);
    for (const City* city : network.Cities()) {
      EXPECT_EQ(run.Work().Key(*city), state.key[city->index]) << city->name;
      EXPECT_EQ(run.Work().Parent(*city), city == &start ? nullptr : state.parent[city->index]) << city->name;
    }
  }
}

}  // namespace
}  // namespace velmar
