// The topological sort: the worked example, its edge cases, independence from earlier commands, random
// checks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "algorithms/step_view.h"
#include "algorithms/topological_sort.h"
#include "tests/core/tally_view.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using testing::WindowFixture;

const std::vector<std::string> kCycle = {std::string(kCycleFound)};

struct SortCase {
  std::string name;
  std::string mileage;
  Rows rows;
  std::vector<std::string> messages;
};

TEST(TopologicalSort, ListsEachCityBeforeTheCitiesItIsRequiredFor) {
  const std::vector<SortCase> cases = {
      {"worked example", "P Q 5\nP R 7\nQ R 3\n", {{"P", "Q, R, "}, {"Q", "R, "}, {"R", ""}}, {}},
      {"two roads each way", "P Q 5\nQ P 6\n", {}, kCycle},
      {"a road from a city to itself", "P P 1\n", {}, kCycle},
      {"the rows before a cycle stay", "S A 1\nA B 1\nB A 1\n", {{"S", "A, "}}, kCycle},
      // List order B, V, A, U: of the cities ready together the one pushed last, nearer the tail, comes
      // first.
      {"two unrelated sources", "U A 1\nV B 1\n", {{"U", "A, "}, {"A", ""}, {"V", "B, "}, {"B", ""}}, {}},
      {"a doubled road P to Q", "P Q 5\nP Q 6\n", {{"P", "Q, Q, "}, {"Q", ""}}, {}},
      {"a chain of three", "A B 1\nB C 1\n", {{"A", "B, "}, {"B", "C, "}, {"C", ""}}, {}},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.name);
    WindowFixture fx;
    fx.Open(c.mileage);
    fx.Run(command::kTopologicalSort);
    EXPECT_EQ(fx.Rows(), c.rows);
    EXPECT_EQ(fx.Messages(), c.messages);
    EXPECT_EQ(fx.logic.CurrentRun(), nullptr);  // the run and its stack end with the command
  }
}

TEST(TopologicalSort, WithoutANetworkShowsTheColumnsOnly) {
  WindowFixture fx;
  fx.Run(command::kTopologicalSort);
  EXPECT_EQ(fx.Titles(), (std::vector<std::string>{"Course", "Required for"}));
  EXPECT_TRUE(fx.Rows().empty());
  EXPECT_TRUE(fx.Messages().empty());
}

TEST(TopologicalSort, ACityWithoutRoadsIsListedWithAnEmptyCell) {
  WindowFixture fx;
  auto network = std::make_unique<Network>();
  network->FindOrAddCity("Lone");
  fx.logic.UseNetwork(std::move(network));
  fx.Run(command::kTopologicalSort);
  EXPECT_EQ(fx.Rows(), (Rows{{"Lone", ""}}));
  EXPECT_TRUE(fx.Messages().empty());
}

TEST(TopologicalSort, ThousandsOfCitiesReadyAtOnceAreAllListed) {
  std::string mileage;
  for (int i = 0; i < 2500; ++i)
    mileage += "S" + std::string(4 - std::to_string(i).size(), '0') + std::to_string(i) + " Hub 1\n";
  WindowFixture fx;
  fx.Open(mileage);
  fx.Run(command::kTopologicalSort);
  const Rows rows = fx.Rows();
  ASSERT_EQ(rows.size(), 2501u);
  EXPECT_EQ(rows.back(), (std::vector<std::string>{"Hub", ""}));
  EXPECT_TRUE(fx.Messages().empty());
}

TEST(TopologicalSort, GivesTheSameRowsWhateverRanBefore) {
  WindowFixture fx;
  fx.Open("P Q 5\nP R 7\nQ R 3\nR S 2\n");
  fx.Run(command::kTopologicalSort);
  const Rows first = fx.Rows();
  ASSERT_EQ(first.size(), 4u);
  fx.window.startPicker.TypeText("S");
  for (CommandId before : {command::kTopologicalSort, command::kArticulationPoints, command::kDijkstra,
                           command::kDepthFirstPreorder, command::kKruskal}) {
    SCOPED_TRACE(static_cast<int>(before));
    fx.Run(before);
    fx.Run(command::kTopologicalSort);
    EXPECT_EQ(fx.Rows(), first);
  }
  EXPECT_TRUE(fx.Messages().empty());
}

TEST(TopologicalSort, LeavesTheMarksOfTheCommandBefore) {
  WindowFixture fx;
  fx.Open("P Q 5\nQ R 3\n");
  fx.window.startPicker.TypeText("P");
  fx.window.destinationPicker.TypeText("R");
  fx.Run(command::kDijkstra);
  const int invalidations = fx.window.mapSurface.invalidations;
  fx.Run(command::kTopologicalSort);
  const City* r = fx.CityNamed("R");
  EXPECT_EQ(Network::FindRoad(*r, *fx.CityNamed("Q"))->color, kHighlight);
  EXPECT_EQ(Network::FindRoad(*fx.CityNamed("P"), *fx.CityNamed("Q"))->color, kHighlight);
  EXPECT_EQ(fx.window.mapSurface.invalidations, invalidations);
}

// Fixed width, so that no name is a prefix of another and loading keeps every city apart.
std::string CityName(int i) {
  const std::string digits = std::to_string(i);
  return "C" + std::string(3 - digits.size(), '0') + digits;
}

// Whether the forward roads hold a cycle, by repeatedly taking away cities without forward roads coming in.
bool HasCycle(const Network& network) {
  std::map<const City*, int> incoming;
  for (const City* city : network.Cities())
    for (const Road* road : city->roads)
      if (road->forward) ++incoming[road->to];
  std::vector<const City*> sources;
  for (const City* city : network.Cities())
    if (incoming[city] == 0) sources.push_back(city);
  std::size_t taken = 0;
  while (!sources.empty()) {
    const City* city = sources.back();
    sources.pop_back();
    ++taken;
    for (const Road* road : city->roads)
      if (road->forward && --incoming[road->to] == 0) sources.push_back(road->to);
  }
  return taken != network.CityCount();
}

// The rows of the rule followed step by step on the records: the cities without forward roads coming in
// stacked in list order, then each city taken from the top listed with its forward far ends in road-list
// order, and each of them whose last road coming in that was stacked.
Rows PlainStackSort(const Network& network) {
  std::map<const City*, int> incoming;
  for (const City* city : network.Cities())
    for (const Road* road : city->roads)
      if (road->forward) ++incoming[road->to];
  std::vector<const City*> stack;
  for (const City* city : network.Cities())
    if (incoming[city] == 0) stack.push_back(city);
  Rows rows;
  while (!stack.empty()) {
    const City* city = stack.back();
    stack.pop_back();
    std::string requiredFor;
    for (const Road* road : city->roads) {
      if (!road->forward) continue;
      requiredFor += road->to->name + ", ";
      if (--incoming[road->to] == 0) stack.push_back(road->to);
    }
    rows.push_back({city->name, requiredFor});
  }
  return rows;
}

// Every city is listed at most once, and only after every city whose forward roads lead to it.
void ExpectOrderRespectsForwardRoads(const Network& network, const Rows& rows) {
  std::map<std::string, std::size_t> position;
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_TRUE(position.emplace(rows[i][0], i).second) << rows[i][0];
  for (const City* city : network.Cities()) {
    for (const Road* road : city->roads) {
      if (!road->forward || !position.count(road->to->name)) continue;
      ASSERT_TRUE(position.count(city->name)) << road->to->name << " listed before " << city->name;
      EXPECT_LT(position[city->name], position[road->to->name]);
    }
  }
}

class RandomTopologicalNetworks : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomTopologicalNetworks, AcyclicOnesAreSortedCompletely) {
  std::mt19937 random(GetParam());
  const int cityCount = std::uniform_int_distribution<int>(2, 60)(random);
  std::vector<int> rank(cityCount);
  for (int i = 0; i < cityCount; ++i) rank[i] = i;
  std::shuffle(rank.begin(), rank.end(), random);
  std::uniform_int_distribution<int> anyCity(0, cityCount - 1);
  std::string mileage;
  const int roadCount = std::uniform_int_distribution<int>(1, cityCount * 3)(random);
  for (int r = 0; r < roadCount; ++r) {
    int a = anyCity(random);
    int b = anyCity(random);
    if (a == b) continue;
    if (rank[a] > rank[b]) std::swap(a, b);  // always written from the lower rank to the higher
    mileage += CityName(a) + " " + CityName(b) + " " + std::to_string(random() % 30) + "\n";
  }
  if (mileage.empty()) mileage = "C000 C001 1\n";
  WindowFixture fx;
  fx.Open(mileage);
  fx.Run(command::kTopologicalSort);
  const Rows rows = fx.Rows();
  EXPECT_EQ(rows.size(), fx.logic.CurrentNetwork()->CityCount());
  ExpectOrderRespectsForwardRoads(*fx.logic.CurrentNetwork(), rows);
  EXPECT_EQ(rows, PlainStackSort(*fx.logic.CurrentNetwork()));
  EXPECT_TRUE(fx.Messages().empty());
}

TEST_P(RandomTopologicalNetworks, ACycleIsAlwaysReported) {
  std::mt19937 random(GetParam());
  const int cityCount = std::uniform_int_distribution<int>(1, 30)(random);
  std::uniform_int_distribution<int> anyCity(0, cityCount - 1);
  std::string mileage;
  const int roadCount = std::uniform_int_distribution<int>(1, cityCount + 5)(random);
  for (int r = 0; r < roadCount; ++r)
    mileage +=
        CityName(anyCity(random)) + " " + CityName(anyCity(random)) + " " + std::to_string(r % 7) + "\n";
  WindowFixture fx;
  fx.Open(mileage);
  fx.Run(command::kTopologicalSort);
  const Rows rows = fx.Rows();
  const bool cyclic = HasCycle(*fx.logic.CurrentNetwork());
  EXPECT_EQ(fx.Messages(), cyclic ? kCycle : std::vector<std::string>{});
  EXPECT_EQ(rows.size() < fx.logic.CurrentNetwork()->CityCount(), cyclic);
  ExpectOrderRespectsForwardRoads(*fx.logic.CurrentNetwork(), rows);
  EXPECT_EQ(rows, PlainStackSort(*fx.logic.CurrentNetwork()));
}

// Built by hand, some roads given only their forward or only their backward entry: the sort counts the
// forward entries rather than the roads.
TEST_P(RandomTopologicalNetworks, HandBuiltOnesWithLoneEntriesAreSortedByTheRule) {
  std::mt19937 random(GetParam());
  const int cityCount = std::uniform_int_distribution<int>(1, 30)(random);
  Network network;
  std::vector<City*> cities;
  for (int i = 0; i < cityCount; ++i) cities.push_back(network.FindOrAddCity(CityName(i)));
  std::uniform_int_distribution<int> anyCity(0, cityCount - 1);
  const int roadCount = std::uniform_int_distribution<int>(1, 2 * cityCount)(random);
  for (int r = 0; r < roadCount; ++r) {
    City& a = *cities[static_cast<std::size_t>(anyCity(random))];
    City& b = *cities[static_cast<std::size_t>(anyCity(random))];
    const unsigned entries = random() % 3;  // 0: both; 1: the forward one only; 2: the backward one only
    if (entries != 2) network.AddRoad(a, b, r % 5, true);
    if (entries != 1) network.AddRoad(b, a, r % 5, false);
  }
  testing::TallyView view(network);
  TopologicalSortRun run(view);
  run.Run();
  EXPECT_EQ(view.rows, PlainStackSort(network));
  EXPECT_EQ(view.warnings, HasCycle(network) ? kCycle : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Seeded, RandomTopologicalNetworks, ::testing::Range(1u, 81u));

}  // namespace
}  // namespace velmar
