// The road heap: the order in which roads of equal length leave it, and growth past its first 1000 slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "algorithms/road_heap.h"

namespace velmar {
namespace {

// Road number i is the copy whose from city is cities[i].
struct NumberedRoads {
  explicit NumberedRoads(std::size_t n) : cities(n) {}
  Road Make(std::size_t i, std::int32_t length) {
    Road road;
    road.from = &cities[i];
    road.to = &cities[i];
    road.length = length;
    road.forward = true;
    return road;
  }
  std::size_t NumberOf(const Road& road) const { return static_cast<std::size_t>(road.from - cities.data()); }
  std::vector<City> cities;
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
    NumberedRoads roads(c.lengths.size());
    RoadHeap heap;
    for (std::size_t i = 0; i < c.lengths.size(); ++i) heap.InsertRoad(roads.Make(i, c.lengths[i]));
    EXPECT_EQ(heap.Count(), c.lengths.size());
    EXPECT_EQ(Drain(heap, roads), c.leaveOrder) << "case with " << c.lengths.size() << " roads";
  }
}

TEST(RoadHeap, GrowsPastItsFirstThousandSlotsAndGivesEveryRoadBackShortestFirst) {
  constexpr std::size_t kRoads = 5000;
  NumberedRoads roads(kRoads);
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> length(-3, 40);  // many ties, a few negative lengths
  std::vector<std::int32_t> lengths;
  RoadHeap heap;
  for (std::size_t i = 0; i < kRoads; ++i) {
    lengths.push_back(length(random));
    heap.InsertRoad(roads.Make(i, lengths.back()));
  }
  ASSERT_EQ(heap.Count(), kRoads);
  std::vector<std::size_t> order = Drain(heap, roads);
  ASSERT_EQ(order.size(), kRoads);
  for (std::size_t k = 1; k < order.size(); ++k) EXPECT_LE(lengths[order[k - 1]], lengths[order[k]]);
  std::sort(order.begin(), order.end());
  for (std::size_t i = 0; i < kRoads; ++i) ASSERT_EQ(order[i], i);
}

TEST(RoadHeap, CollectForwardRoadsTakesEachForwardEntryInListAndRoadListOrder) {
  City a, b, c;
  Road ab{&a, &b, 5, true}, ba{&b, &a, 5, false}, ac{&a, &c, 5, true}, ca{&c, &a, 5, false};
  a.roads = {&ac, &ab};
  b.roads = {&ba};
  c.roads = {&ca};
  RoadHeap heap;
  heap.CollectForwardRoads({&b, &a, &c});
  ASSERT_EQ(heap.Count(), 2u);
  // Inserted a-c then a-b; the newer of two equal roads leaves first.
  EXPECT_EQ(heap.RemoveShortestRoad().to, &b);
  EXPECT_EQ(heap.RemoveShortestRoad().to, &c);
}

}  // namespace
}  // namespace velmar
