// The road heap: the order in which roads of equal length leave it, and growth past its first 1000 slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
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

// The heap as the rules write it: an array from slot 1, sifted by exchanging through slot 0, an equal
// parent or child exchanged too. The real one must give every road back in the same order.
class PlainRoadHeap {
 public:
  void Insert(std::int32_t length, std::size_t road) {
    items_.push_back({length, road});
    for (std::size_t k = items_.size() - 1; k >= 2 && items_[k / 2].length >= items_[k].length; k /= 2)
      Exchange(k / 2, k);
  }
  std::size_t RemoveShortest() {
    const std::size_t shortest = items_[1].road;
    items_[1] = items_.back();
    items_.pop_back();
    const std::size_t count = items_.size() - 1;
    for (std::size_t k = 1, c = 2; c <= count; k = c, c *= 2) {
      if (c < count && items_[c + 1].length < items_[c].length) ++c;
      if (items_[k].length < items_[c].length) break;
      Exchange(k, c);
    }
    return shortest;
  }
  bool Empty() const { return items_.size() == 1; }

 private:
  struct Item {
    std::int32_t length;
    std::size_t road;
  };
  void Exchange(std::size_t a, std::size_t b) {
    items_[0] = items_[a];
    items_[a] = items_[b];
    items_[b] = items_[0];
  }
  std::vector<Item> items_ = std::vector<Item>(1);
};

// Inserts and removals mixed at random over lengths full of ties, then the rest taken out one by one or all
// at once: the order is the plain heap's every time.
TEST(RoadHeap, GivesRoadsBackInThePlainHeapsOrder) {
  std::mt19937 random(2026);
  for (int trial = 0; trial < 60; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const std::size_t size = 1 + static_cast<std::size_t>(random() % 3000);
    const std::int32_t spread = 1 + static_cast<std::int32_t>(random() % 12);
    std::vector<std::int32_t> lengths;
    for (std::size_t i = 0; i < size; ++i)
      lengths.push_back(static_cast<std::int32_t>(random() % spread) - 2);
    NumberedRoads roads(lengths);
    RoadHeap heap;
    PlainRoadHeap plain;
    std::vector<std::size_t> order;
    std::vector<std::size_t> plainOrder;
    for (std::size_t i = 0; i < size; ++i) {
      heap.InsertRoad(roads.Make(i));
      plain.Insert(lengths[i], i);
      if (random() % 4 == 0) {
        order.push_back(roads.NumberOf(heap.RemoveShortestRoad()));
        plainOrder.push_back(plain.RemoveShortest());
      }
    }
    if (trial % 2 == 0) {
      heap.TakeAllInOrder([&](const Road& road) { order.push_back(roads.NumberOf(road)); });
    } else {
      while (!heap.Empty()) order.push_back(roads.NumberOf(heap.RemoveShortestRoad()));
    }
    while (!plain.Empty()) plainOrder.push_back(plain.RemoveShortest());
    EXPECT_TRUE(heap.Empty());
    ASSERT_EQ(order, plainOrder);
  }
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
