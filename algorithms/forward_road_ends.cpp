#include "algorithms/forward_road_ends.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

#include "algorithms/far_end_reader.h"

namespace velmar {

RoadEndsInLeaveOrder ForwardEndsInLeaveOrder(const Network& network) {
  // The count and the spread of the lengths first, the cities read in the order of memory. A road list
  // runs from its shortest entry to its longest; where every road has its two entries in the lists, as in
  // every loaded network, each road has one forward entry and the lists' ends give the spread.
  const std::size_t cityCount = network.CityCount();
  const bool paired = network.RoadEntryCount() == 2 * network.RoadCount();
  std::size_t total = 0;
  std::int32_t shortest = std::numeric_limits<std::int32_t>::max();
  std::int32_t longest = std::numeric_limits<std::int32_t>::min();
  for (std::size_t id = 0; id < cityCount; ++id) {
    const RoadList& roads = network.CityById(id)->roads;
    if (roads.empty()) continue;
    if (paired) {
      shortest = std::min(shortest, roads.front()->length);
      longest = std::max(longest, roads.back()->length);
      continue;
    }
    for (const Road* road : roads) {
      if (!road->forward) continue;
      ++total;
      shortest = std::min(shortest, road->length);
      longest = std::max(longest, road->length);
    }
  }
  if (paired) total = network.RoadCount();
  RoadEndsInLeaveOrder order;
  if (total == 0) return order;
  LeaveKeys keys(total, shortest, longest);
  PackedRoadEnds ends(total, cityCount);
  // Road k's from city, until its far city's id comes.
  constexpr std::size_t kRing = 64;
  std::uint32_t fromOf[kRing];
  FarEndReader reader([&](std::size_t k, std::uint32_t to) { ends.Set(k, {fromOf[k % kRing], to}); });
  std::size_t k = 0;
  const std::vector<City*>& cities = network.Cities();
  for (std::size_t i = 0; i < cities.size(); ++i) {
    // The records and road lists of the cities a few ahead in the list, which is in no order of memory.
    if (i + 8 < cities.size()) __builtin_prefetch(cities[i + 8]);
    if (i + 4 < cities.size()) __builtin_prefetch(cities[i + 4]->roads.front());
    const City* city = cities[i];
    for (const Road* road : city->roads) {
      if (!road->forward) continue;
      keys.Set(k, road->length);
      reader.Add(*road);  // reads a road well before this one, whose from city is still in the ring
      fromOf[k % kRing] = city->id;
      ++k;
    }
  }
  reader.Finish();
  order.runs = SiftIntoLeaveOrder(std::move(keys), ends.Bytes(), ends.Width());
  order.ends = std::move(ends);
  return order;
}

}  // namespace velmar
