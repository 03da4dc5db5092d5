// The road heap: the order in which roads of equal length leave it, and growth past its first 1000 slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "algorithms/road_heap.h"
#include "network/network.h"

namespace velmar {
namespace {

// Road number i joins city A to city B with lengths[i]; Make gives its forward entry.
struct NumberedRoads {
  explicit NumberedRoads(const std::vector<std::int32_t>& lengths) {
    std::vector<Network::RoadSpec> specs;
    for (const std::int32_t length : lengths) specs.push_back({0, 1, length});
    network = Network::FromRoads({"A", "B"}, {1, 0}, specs, true);
    forward.resize(lengths.size());
    for (Road* road : network->CityById(0)->roads) forward[road->id] = road;
  }
  Road& Make(std::size_t i) { return *forward[i]; }
  static std::size_t NumberOf(const Road& road) { return road.id; }
  std::unique_ptr<Network> network;
  std::vector<Road*> forward;
};

std::vector<std::size_t> Drain(RoadHeap& heap, const NumberedRoads& roads) {
  std::vector<std::size_t> order;
  while (!heap.Empty()) order.push_back(roads.NumberOf(heap.RemoveShortestRoad()));
  return order;
}

struct TieCase {
  std::vector<std::int32_t> lengths;  // inserted in this order, road i with lengths[i]
  std::vector<std::size_t> leaveOrder;
};

TEST(RoadHeap, EqualLengthsLeaveInTheOrderTheSiftingRulesGive) {
  const std::vector<TieCase> cases = {
      {{5, 5, 5, 5, 3, 5}, {4, 3, 0, 1, 2, 5}},
      {{5, 5}, {1, 0}},        // the newer road rises above an equal one
      {{5, 5, 5}, {2, 0, 1}},  // the root sinks below its equal child
      {{1, 2, 3}, {0, 1, 2}},
      {{3, 2, 1}, {2, 1, 0}},
  };
  for (const TieCase& c : cases) {
    NumberedRoads roads(c.lengths);
    RoadHeap heap;
    for (std::size_t i = 0; i < c.lengths.size(); ++i) heap.InsertRoad(roads.Make(i));
    EXPECT_EQ(heap.Count(), c.lengths.size());
    EXPECT_EQ(Drain(heap, roads), c.leaveOrder) << "case with " << c.lengths.size() << " roads";
  }
}

TEST(RoadHeap, GrowsPastItsFirstThousandSlotsAndGivesEveryRoadBackShortestFirst) {
  constexpr std::size_t kRoads = 5000;
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> length(-3, 40);  // many ties, a few negative lengths
  std::vector<std::int32_t> lengths;
  for (std::size_t i = 0; i < kRoads; ++i) lengths.push_back(length(random));
  NumberedRoads roads(lengths);
  RoadHeap heap;
  for (std::size_t i = 0; i < kRoads; ++i) heap.InsertRoad(roads.Make(i));
  ASSERT_EQ(heap.Count(), kRoads);
  std::vector<std::size_t> order = Drain(heap, roads);
  ASSERT_EQ(order.size(), kRoads);
  for (std::size_t k = 1; k < order.size(); ++k) EXPECT_LE(lengths[order[k - 1]], lengths[order[k]]);
  std::sort(order.begin(), order.end());
  for (std::size_t i = 0; i < kRoads; ++i) ASSERT_EQ(order[i], i);
}

TEST(RoadHeap, CollectForwardRoadsTakesEachForwardEntryInListAndRoadListOrder) {
  // Roads a-b then a-c, both 5: a's list holds a-c first; the list is b, a, c.
  const auto network = Network::FromRoads({"a", "b", "c"}, {1, 0, 2}, {{0, 1, 5}, {0, 2, 5}}, true);
  City& b = *network->CityById(1);
  City& c = *network->CityById(2);
  RoadHeap heap;
  heap.CollectForwardRoads(network->Cities());
  ASSERT_EQ(heap.Count(), 2u);
  // Inserted a-c then a-b; the newer of two equal roads leaves first.
  EXPECT_EQ(heap.RemoveShortestRoad().to, &b);
  EXPECT_EQ(heap.RemoveShortestRoad().to, &c);
}

}  // namespace
}  // namespace velmar
