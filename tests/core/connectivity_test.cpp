// The Connectivity commands: bridges, strongly connected components and connected parts, row for row on small
// networks, against plain references on random ones, and on chains too long for a recursive walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "algorithms/bridges.h"
#include "algorithms/connected_parts.h"
#include "algorithms/strong_components.h"
#include "tests/core/chain_network.h"
#include "tests/core/random_mileage.h"
#include "tests/core/small_stack.h"
#include "tests/core/step_recorder.h"
#include "tests/core/tally_view.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::StepRecorder;
using testing::Table;
using testing::WindowFixture;

// The cities one can reach from `from` by the roads that `follow` lets through (every entry by default).
template <class Follow>
std::set<const City*> Reach(const City& from, Follow follow) {
  std::set<const City*> seen{&from};
  std::vector<const City*> todo{&from};
  while (!todo.empty()) {
    const City* city = todo.back();
    todo.pop_back();
    for (const Road* road : city->roads)
      if (follow(*road) && seen.insert(road->to).second) todo.push_back(road->to);
  }
  return seen;
}

const auto kEveryRoad = [](const Road&) { return true; };
const auto kForward = [](const Road& road) { return road.forward == 1; };

// ---- Bridges ----

TEST(Bridges, RowForRowAndPauseForPause) {
  WindowFixture fx;
  fx.Open("X Y 5\nY Z 3\nZ X 7\nZ W 2\n");
  StepRecorder steps(fx);
  fx.window.startPicker.TypeText("X");
  steps.Run(command::kBridges);
  EXPECT_EQ(fx.Titles(), (std::vector<std::string>{"Count", "City", "From", "Low", "Bridge"}));
  EXPECT_EQ(fx.Rows(), (Table{{"4", "W", "Z", "4", "yes"},
                              {"3", "Z", "Y", "1", ""},
                              {"2", "Y", "X", "1", ""},
                              {"1", "X", "X", "1", ""}}));
  EXPECT_EQ(steps.Texts(), (std::vector<std::string>{"Bridge from Z to W", "Low of Z is 1", "Low of Y is 1",
                                                     "Low of X is 1"}));
  // Only the bridge is highlighted; each city shows its low value.
  EXPECT_EQ(steps.pauses.front().highlighted, testing::HighlightedRoads(fx.logic.CurrentNetwork()));
  EXPECT_EQ(testing::HighlightedEntries(fx.logic.CurrentNetwork()), 2);
  EXPECT_EQ(testing::Levels(fx.logic.CurrentNetwork()),
            (std::vector<std::string>{"W:4", "X:1", "Y:1", "Z:1"}));
}

struct BridgeCase {
  std::string name;
  std::string mileage;
  std::string start;
  std::set<std::string> bridges;  // "A-B" with the row's From first
};

TEST(Bridges, ListsTheRoadsWhoseClosingSplitsTheStartsPart) {
  const std::vector<BridgeCase> cases = {
      {"a ring", "A B 1\nB C 1\nC A 1\n", "A", {}},
      {"a chain", "A B 1\nB C 1\n", "B", {"B-A", "B-C"}},
      {"two parallel roads are no bridge", "A B 1\nA B 2\nB C 1\n", "A", {"B-C"}},
      {"a road to itself is none", "A A 1\nA B 1\n", "A", {"A-B"}},
      {"a lone start", "A A 1\nB C 1\n", "A", {}},
      {"only the start's part", "A B 1\nC D 1\nD E 1\n", "A", {"A-B"}},
  };
  for (const BridgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    WindowFixture fx;
    fx.Open(c.mileage);
    fx.window.startPicker.TypeText(c.start);
    fx.Run(command::kBridges);
    std::set<std::string> bridges;
    for (const auto& row : fx.Rows())
      if (row[4] == "yes") bridges.insert(row[2] + "-" + row[1]);
    EXPECT_EQ(bridges, c.bridges);
  }
}

TEST(Bridges, AStartTextNamingNoCityWarnsAndKeepsTheList) {
  WindowFixture fx;
  fx.Open("A B 1\n");
  fx.window.startPicker.TypeText("A");
  fx.Run(command::kBridges);
  const Table before = fx.Rows();
  fx.window.startPicker.TypeText("Q");
  fx.Run(command::kBridges);
  EXPECT_EQ(fx.Rows(), before);
  EXPECT_EQ(fx.Messages(), (std::vector<std::string>{std::string(kNoSuchCity)}));
}

class RandomBridgeNetworks : public ::testing::TestWithParam<unsigned> {};

// A road is a bridge exactly when closing it leaves fewer cities reachable from the start.
TEST_P(RandomBridgeNetworks, EqualRemovingOneRoadAndCounting) {
  const std::string mileage = testing::RandomMileage(GetParam());
  WindowFixture fx;
  fx.Open(mileage);
  const Network& network = *fx.logic.CurrentNetwork();
  const City& start = *network.Cities()[GetParam() % network.CityCount()];
  BridgesRun run(fx.logic.Screen());
  fx.window.startPicker.TypeText(start.name);
  run.Run();

  const std::size_t part = Reach(start, kEveryRoad).size();
  std::set<std::size_t> expected;
  for (const City* city : network.Cities())
    for (const Road* road : city->roads) {
      const std::size_t id = Network::RoadId(*road);
      if (Reach(start, [&](const Road& r) { return Network::RoadId(r) != id; }).size() < part)
        expected.insert(id);
    }
  const std::set<std::size_t> found(run.Bridges().begin(), run.Bridges().end());
  EXPECT_EQ(found, expected) << mileage;
  EXPECT_EQ(found.size(), run.Bridges().size());
  EXPECT_EQ(fx.Rows().size(), part);  // a row for every city of the start's part
  EXPECT_EQ(testing::HighlightedEntries(&network), static_cast<int>(2 * expected.size()));

  // The same walk's cut cities: those whose removal leaves the rest of the part in pieces.
  std::set<std::size_t> cut;
  for (const City* city : network.Cities()) {
    if (!Reach(start, kEveryRoad).count(city) || part < 3) continue;
    const City* from = &start;
    if (city == &start) {
      for (const Road* road : city->roads)
        if (road->to != city) from = road->to;
    }
    const auto avoiding = [&](const Road& road) { return road.to != city; };
    if (Reach(*from, avoiding).size() < part - 1) cut.insert(Network::CityId(*city));
  }
  EXPECT_EQ(std::set<std::size_t>(run.CutCities().begin(), run.CutCities().end()), cut) << mileage;
  EXPECT_EQ(run.CutCities().size(), cut.size());
}

INSTANTIATE_TEST_SUITE_P(Seeded, RandomBridgeNetworks, ::testing::Range(1u, 121u));

// ---- Strongly connected components ----

TEST(StrongComponents, GroupsFollowTheWrittenDirections) {
  // A -> B -> C -> A is one component; C -> D and D -> E leave it; E alone.
  WindowFixture fx;
  fx.Open("A B 1\nB C 1\nC A 1\nC D 1\nD E 1\n");
  StepRecorder steps(fx);
  steps.Run(command::kStrongComponents);
  EXPECT_EQ(fx.Titles(), (std::vector<std::string>{"Component", "City"}));
  // The city list is E, D, C, A, B: the walk starts at E, then D, then C.
  EXPECT_EQ(fx.Rows(), (Table{{"1", "E"}, {"2", "D"}, {"3", "B"}, {"3", "A"}, {"3", "C"}}));
  EXPECT_EQ(steps.Texts(), (std::vector<std::string>{"Component 1: E alone", "Component 2: D alone",
                                                     "Component 3: C with 3 cities"}));
  EXPECT_EQ(fx.CityNamed("A")->color, GroupColor(2));
  EXPECT_EQ(fx.CityNamed("B")->color, GroupColor(2));
  EXPECT_NE(fx.CityNamed("E")->color, fx.CityNamed("D")->color);
}

class RandomComponentNetworks : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomComponentNetworks, EqualTheReachabilityClosure) {
  const std::string mileage = testing::RandomMileage(GetParam());
  WindowFixture fx;
  fx.Open(mileage);
  const Network& network = *fx.logic.CurrentNetwork();
  StrongComponentsRun run(fx.logic.Screen());
  run.Run();
  const std::vector<std::int32_t>& component = run.ComponentOf();

  std::map<const City*, std::set<const City*>> reach;
  for (const City* city : network.Cities()) reach[city] = Reach(*city, kForward);
  for (const City* a : network.Cities()) {
    const std::int32_t ca = component[Network::CityId(*a)];
    ASSERT_GT(ca, 0);
    EXPECT_EQ(a->color, GroupColor(static_cast<std::size_t>(ca - 1)));
    for (const City* b : network.Cities()) {
      const bool together = reach[a].count(b) && reach[b].count(a);
      EXPECT_EQ(together, ca == component[Network::CityId(*b)]) << a->name << " " << b->name << "\n"
                                                                << mileage;
      // Found in reverse topological order: a component is found before every component that reaches it.
      if (!together && reach[a].count(b)) {
        EXPECT_GT(ca, component[Network::CityId(*b)]);
      }
    }
  }
  // One row per city, each component's rows together.
  const Table rows = fx.Rows();
  ASSERT_EQ(rows.size(), network.CityCount());
  std::set<std::string> closed;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(rows[r][0], std::to_string(component[Network::CityId(*fx.CityNamed(rows[r][1]))]));
    if (r > 0 && rows[r][0] != rows[r - 1][0]) {
      EXPECT_TRUE(closed.insert(rows[r - 1][0]).second);
    }
  }
  EXPECT_FALSE(closed.count(rows.back()[0]));
}

INSTANTIATE_TEST_SUITE_P(Seeded, RandomComponentNetworks, ::testing::Range(1u, 121u));

// ---- Connected parts ----

TEST(ConnectedParts, ARowAndAPauseForEachPart) {
  WindowFixture fx;
  fx.Open("A B 1\nB C 1\nD E 1\nF F 1\n");
  StepRecorder steps(fx);
  steps.Run(command::kConnectedParts);
  EXPECT_EQ(fx.Titles(), (std::vector<std::string>{"Part", "City", "Cities"}));
  // The city list is F, E, D, C, B, A.
  EXPECT_EQ(fx.Rows(), (Table{{"1", "F", "1"}, {"2", "E", "2"}, {"3", "C", "3"}}));
  EXPECT_EQ(steps.Texts(), (std::vector<std::string>{"Part 1 from F: 1 city", "Part 2 from E: 2 cities",
                                                     "Part 3 from C: 3 cities"}));
  EXPECT_EQ(fx.CityNamed("A")->color, GroupColor(2));
  EXPECT_EQ(fx.CityNamed("D")->color, GroupColor(1));
}

TEST(ConnectedParts, WithoutANetworkShowsTheColumnsOnly) {
  WindowFixture fx;
  StepRecorder steps(fx);
  steps.Run(command::kConnectedParts);
  EXPECT_EQ(fx.Titles(), (std::vector<std::string>{"Part", "City", "Cities"}));
  EXPECT_TRUE(fx.Rows().empty());
  EXPECT_TRUE(steps.pauses.empty());
  EXPECT_TRUE(fx.Messages().empty());
}

class RandomPartNetworks : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomPartNetworks, EqualTheReachabilityClosure) {
  const std::string mileage = testing::RandomMileage(GetParam());
  WindowFixture fx;
  fx.Open(mileage);
  const Network& network = *fx.logic.CurrentNetwork();
  ConnectedPartsRun run(fx.logic.Screen());
  run.Run();
  std::size_t cities = 0;
  std::set<const City*> firsts;
  for (const auto& row : fx.Rows()) {
    const City* first = fx.CityNamed(row[1]);
    const std::set<const City*> part = Reach(*first, kEveryRoad);
    EXPECT_EQ(row[2], std::to_string(part.size())) << mileage;
    for (const City* city : part) EXPECT_EQ(run.PartOf()[Network::CityId(*city)], std::stoi(row[0]));
    // The part begins at its city nearest the head of the list.
    for (const City* city : part) EXPECT_LE(first->index, city->index);
    cities += part.size();
  }
  EXPECT_EQ(cities, network.CityCount());
}

INSTANTIATE_TEST_SUITE_P(Seeded, RandomPartNetworks, ::testing::Range(1u, 61u));

// ---- Long chains: the walks keep their own stacks ----

TEST(Connectivity, ALongChainNeedsNoDeepCallStack) {
  constexpr int kCities = 20000;
  const std::unique_ptr<Network> chain = testing::ChainNetwork(kCities);
  testing::TallyView view(*chain, testing::NumberedName('C', 0));
  testing::RunOnSmallStack([&] { BridgesRun(view).Run(); });
  EXPECT_EQ(view.rows.size(), static_cast<std::size_t>(kCities));
  EXPECT_EQ(view.pauses, kCities);
  EXPECT_EQ(testing::HighlightedEntries(chain.get()), 2 * (kCities - 1));  // every road is a bridge

  testing::TallyView components(*chain);
  testing::RunOnSmallStack([&] { StrongComponentsRun(components).Run(); });
  EXPECT_EQ(components.rows.size(), static_cast<std::size_t>(kCities));
  EXPECT_EQ(components.pauses, kCities);  // one way along the chain: every city alone
}

}  // namespace
}  // namespace velmar
