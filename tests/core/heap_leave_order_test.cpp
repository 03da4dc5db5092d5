// The order worked out for a whole batch of roads: the order in which roads of equal length leave the road
// heap, every road given back shortest first, and the forward entries the heap is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "algorithms/forward_road_ends.h"
#include "algorithms/heap_leave_order.h"
#include "algorithms/packed_road_ends.h"
#include "network/network.h"
#include "tests/core/plain_road_heap.h"

namespace velmar {
namespace {

using testing::PlainRoadHeap;

std::vector<std::size_t> LeaveOrder(const std::vector<std::int32_t>& lengths) {
  const std::vector<std::uint32_t> numbers = LeaveOrderOf(lengths).numbers;
  return {numbers.begin(), numbers.end()};
}

struct TieCase {
  std::vector<std::int32_t> lengths;  // inserted in this order, road i with lengths[i]
  std::vector<std::size_t> leaveOrder;
};

TEST(HeapLeaveOrder, EqualLengthsLeaveInTheOrderTheSiftingRulesGive) {
  const std::vector<TieCase> cases = {
      {{5, 5, 5, 5, 3, 5}, {4, 3, 0, 1, 2, 5}},
      {{5, 5}, {1, 0}},        // the newer road rises above an equal one
      {{5, 5, 5}, {2, 0, 1}},  // the root sinks below its equal child
      {{1, 2, 3}, {0, 1, 2}},
      {{3, 2, 1}, {2, 1, 0}},
  };
  for (const TieCase& c : cases)
    EXPECT_EQ(LeaveOrder(c.lengths), c.leaveOrder) << "case with " << c.lengths.size() << " roads";
}

TEST(HeapLeaveOrder, GivesEveryRoadOfAThousandsBackShortestFirst) {
  constexpr std::size_t kRoads = 5000;
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> length(-3, 40);  // many ties, a few negative lengths
  std::vector<std::int32_t> lengths;
  for (std::size_t i = 0; i < kRoads; ++i) lengths.push_back(length(random));
  std::vector<std::size_t> order = LeaveOrder(lengths);
  ASSERT_EQ(order.size(), kRoads);
  for (std::size_t k = 1; k < order.size(); ++k) EXPECT_LE(lengths[order[k - 1]], lengths[order[k]]);
  std::sort(order.begin(), order.end());
  for (std::size_t i = 0; i < kRoads; ++i) ASSERT_EQ(order[i], i);
}

// Lengths of every spread the batch order keeps in one, two or four bytes, ties everywhere: the order and
// its runs of equal lengths are the plain heap's.
TEST(HeapLeaveOrder, GivesEveryBatchInThePlainHeapsOrder) {
  struct Spread {
    std::int32_t low;
    std::int32_t high;
  };
  const std::vector<Spread> spreads = {
      {1, 6},      // few lengths, all repeated
      {-3, 252},   // the widest spread of a byte
      {-2, 253},   // one past it
      {0, 65535},  // two bytes at their widest
      {100, 100},  // one length only
      {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},  // four bytes
  };
  std::mt19937 random(42);
  for (const Spread& spread : spreads) {
    for (const std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{4000}}) {
      SCOPED_TRACE("lengths " + std::to_string(spread.low) + ".." + std::to_string(spread.high) + ", " +
                   std::to_string(size) + " roads");
      std::uniform_int_distribution<std::int32_t> any(spread.low, spread.high);
      // Half the roads at either end of the spread, so that both ends and many ties are met.
      std::vector<std::int32_t> lengths;
      for (std::size_t i = 0; i < size; ++i) {
        const unsigned pick = random() % 4;
        lengths.push_back(pick == 0 ? spread.low : pick == 1 ? spread.high : any(random));
      }
      const std::vector<std::size_t> plain = PlainRoadHeap::LeaveOrder(lengths);
      const HeapLeaveOrder order = LeaveOrderOf(lengths);
      ASSERT_EQ(std::vector<std::size_t>(order.numbers.begin(), order.numbers.end()), plain);
      // A run starts wherever the length changes, with that length.
      std::vector<LengthRun> runs;
      for (std::size_t k = 0; k < plain.size(); ++k) {
        if (k == 0 || lengths[plain[k]] != lengths[plain[k - 1]])
          runs.push_back({static_cast<std::uint32_t>(k), lengths[plain[k]]});
      }
      ASSERT_EQ(order.runs.size(), runs.size());
      for (std::size_t r = 0; r < runs.size(); ++r) {
        EXPECT_EQ(order.runs[r].first, runs[r].first);
        EXPECT_EQ(order.runs[r].length, runs[r].length);
      }
    }
  }
  EXPECT_TRUE(LeaveOrderOf({}).numbers.empty());
}

TEST(HeapLeaveOrder, FindsThePositionsRunInOrderBackwardsAndByJumps) {
  const std::vector<LengthRun> runs = {{0, 4}, {3, 5}, {4, 9}, {10, 12}};
  RunAtPosition runAt(runs);
  // In order, then back to the start, then jumps both ways past several runs.
  const std::vector<std::pair<std::size_t, std::size_t>> asked = {
      {0, 0},   {1, 0}, {2, 0},  {3, 1}, {4, 2}, {9, 2}, {10, 3}, {11, 3},
      {500, 3}, {0, 0}, {10, 3}, {3, 1}, {2, 0}, {4, 2}, {3, 1}};
  for (const auto& [position, run] : asked) EXPECT_EQ(runAt(position), run) << "position " << position;
}

TEST(HeapLeaveOrder, TakesEachForwardEntryInListAndRoadListOrder) {
  // Roads a-b then a-c, both 5: a's list holds a-c first; the list is b, a, c.
  const auto network = Network::FromRoads({"a", "b", "c"}, {1, 0, 2}, {{0, 1, 5}, {0, 2, 5}}, true);
  const RoadEndsInLeaveOrder order = ForwardEndsInLeaveOrder(*network);
  ASSERT_EQ(order.ends.size(), 2u);
  // Given a-c then a-b; the newer of two equal roads leaves first.
  EXPECT_EQ(order.ends[0].from, 0u);
  EXPECT_EQ(order.ends[0].to, 1u);
  EXPECT_EQ(order.ends[1].to, 2u);
}

// Payloads of every width the ends are packed in ride along with the keys: each comes out where the plain
// heap puts its road, its neighbours' bytes untouched.
TEST(HeapLeaveOrder, CarriesPayloadsOfEveryWidthInThePlainHeapsOrder) {
  struct WidthCase {
    std::size_t cityCount;
    std::size_t width;
  };
  const std::vector<WidthCase> cases = {
      {1, 4},
      {65536, 4},
      {65537, 5},
      {std::size_t{1} << 20, 5},
      {(std::size_t{1} << 20) + 1, 6},
      {std::size_t{1} << 24, 6},
      {(std::size_t{1} << 24) + 1, 8},
      {std::size_t{1} << 32, 8},
  };
  std::mt19937 random(11);
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.cityCount) + " cities");
    constexpr std::size_t kRoads = 3000;
    std::vector<std::int32_t> lengths;
    for (std::size_t i = 0; i < kRoads; ++i) lengths.push_back(static_cast<std::int32_t>(random() % 9));
    // Ids up to the largest, so that every bit of a road's bytes is used somewhere.
    const auto endsOf = [&c](std::size_t road) {
      const std::uint64_t largest = c.cityCount - 1;
      return ForwardEnds{
          static_cast<std::uint32_t>(road % 2 ? largest - road % (largest + 1) : road % (largest + 1)),
          static_cast<std::uint32_t>(largest - (road * 7) % (largest + 1))};
    };
    PackedRoadEnds ends(kRoads, c.cityCount);
    ASSERT_EQ(ends.Width(), c.width);
    LeaveKeys keys(kRoads, 0, 8);
    for (std::size_t i = 0; i < kRoads; ++i) {
      keys.Set(i, lengths[i]);
      ends.Set(i, endsOf(i));
    }
    SiftIntoLeaveOrder(std::move(keys), ends.Bytes(), ends.Width());
    const std::vector<std::size_t> plain = PlainRoadHeap::LeaveOrder(lengths);
    for (std::size_t p = 0; p < kRoads; ++p) {
      ASSERT_EQ(ends[p].from, endsOf(plain[p]).from) << "place " << p;
      ASSERT_EQ(ends[p].to, endsOf(plain[p]).to) << "place " << p;
    }
  }
}

// Random networks, parallel roads, roads from a city to itself, lengths of several spreads: the ends in
// the heap's order are the plain heap's order of the forward entries taken in list and road-list order.
TEST(HeapLeaveOrder, GivesEveryNetworksForwardEndsInThePlainHeapsOrder) {
  std::mt19937 random(5);
  for (int trial = 0; trial < 60; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const std::uint32_t n = 1 + random() % 40;
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < n; ++i) names.push_back("c" + std::to_string(i));
    std::vector<std::uint32_t> listOrder(n);
    for (std::uint32_t i = 0; i < n; ++i) listOrder[i] = i;
    std::shuffle(listOrder.begin(), listOrder.end(), random);
    const std::int32_t spread = trial % 3 == 0 ? 5 : trial % 3 == 1 ? 1000 : 100000;
    std::vector<Network::RoadSpec> roads;
    const std::size_t roadCount = random() % (3 * n + 1);
    for (std::size_t r = 0; r < roadCount; ++r) {
      const std::uint32_t a = random() % n;
      const std::uint32_t b = random() % 6 == 0 ? a : random() % n;
      const std::int32_t length = static_cast<std::int32_t>(random() % spread) - 2;
      roads.push_back({a, b, length});
      if (random() % 5 == 0) roads.push_back({a, b, length});  // a parallel road
    }
    // Every third network built by hand, some of its roads given one entry only: its spread and count are
    // then found from the forward entries themselves.
    std::unique_ptr<Network> network;
    if (trial % 3 == 2) {
      network = std::make_unique<Network>();
      std::vector<City*> cities;
      for (const std::string& name : names) cities.push_back(network->FindOrAddCity(name));
      for (const Network::RoadSpec& road : roads) {
        const unsigned entries = random() % 4;  // 0, 1: both; 2: the forward one only; 3: the backward one
        if (entries != 3) network->AddRoad(*cities[road.first], *cities[road.second], road.length, true);
        if (entries != 2) network->AddRoad(*cities[road.second], *cities[road.first], road.length, false);
      }
    } else {
      network = Network::FromRoads(names, listOrder, roads, false);
    }

    std::vector<std::int32_t> lengths;
    std::vector<ForwardEnds> given;
    for (const City* city : network->Cities()) {
      for (const Road* road : city->roads) {
        if (!road->forward) continue;
        lengths.push_back(road->length);
        given.push_back({city->id, road->to->id});
      }
    }
    const std::vector<std::size_t> plain = PlainRoadHeap::LeaveOrder(lengths);
    const RoadEndsInLeaveOrder order = ForwardEndsInLeaveOrder(*network);
    ASSERT_EQ(order.ends.size(), plain.size());
    for (std::size_t p = 0; p < plain.size(); ++p) {
      ASSERT_EQ(order.ends[p].from, given[plain[p]].from) << "place " << p;
      ASSERT_EQ(order.ends[p].to, given[plain[p]].to) << "place " << p;
    }
    std::size_t runs = 0;
    for (std::size_t p = 0; p < plain.size(); ++p) {
      if (p > 0 && lengths[plain[p]] == lengths[plain[p - 1]]) continue;
      ASSERT_LT(runs, order.runs.size());
      EXPECT_EQ(order.runs[runs].first, p);
      EXPECT_EQ(order.runs[runs].length, lengths[plain[p]]);
      ++runs;
    }
    EXPECT_EQ(runs, order.runs.size());
  }
}

}  // namespace
}  // namespace velmar
