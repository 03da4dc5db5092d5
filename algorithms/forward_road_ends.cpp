#include "algorithms/forward_road_ends.h"

#include <cstddef>

#include "algorithms/far_end_reader.h"

namespace velmar {

std::vector<std::int32_t> ForwardRoadLengths(const Network& network) {
  std::vector<std::int32_t> lengths;
  lengths.reserve(network.RoadCount());
  const std::vector<City*>& cities = network.Cities();
  for (std::size_t i = 0; i < cities.size(); ++i) {
    if (i + 8 < cities.size()) __builtin_prefetch(cities[i + 8]);
    if (i + 4 < cities.size()) __builtin_prefetch(cities[i + 4]->roads.front());
    for (const Road* road : cities[i]->roads)
      if (road->forward) lengths.push_back(road->length);
  }
  return lengths;
}

std::vector<ForwardEnds> ForwardEndsInOrder(const Network& network, std::vector<std::uint32_t> order) {
  std::vector<ForwardEnds> ends;
  ends.reserve(network.RoadCount());
  FarEndReader reader([&](std::size_t k, std::uint32_t to) { ends[k].to = to; });
  const std::vector<City*>& cities = network.Cities();
  for (std::size_t i = 0; i < cities.size(); ++i) {
    // The records and road lists of the cities a few ahead in the list, which is in no order of memory.
    if (i + 8 < cities.size()) __builtin_prefetch(cities[i + 8]);
    if (i + 4 < cities.size()) __builtin_prefetch(cities[i + 4]->roads.front());
    const City* city = cities[i];
    for (const Road* road : city->roads) {
      if (!road->forward) continue;
      ends.push_back({city->id, 0});
      reader.Add(*road);
    }
  }
  reader.Finish();
  // Each cycle of the order followed once: place p takes the ends of road order[p]. A place done keeps its
  // number with the top bit set; with 2^31 roads or more, a copy is made instead.
  const std::size_t total = order.size();
  constexpr std::uint32_t kDone = 0x80000000u;
  if (total >= kDone) {
    std::vector<ForwardEnds> placed(total);
    for (std::size_t p = 0; p < total; ++p) placed[p] = ends[order[p]];
    return placed;
  }
  for (std::size_t start = 0; start < total; ++start) {
    if (order[start] & kDone) continue;
    const ForwardEnds first = ends[start];
    std::size_t p = start;
    while (true) {
      const std::uint32_t from = order[p];
      order[p] = from | kDone;
      if (from == start) {
        ends[p] = first;
        break;
      }
      ends[p] = ends[from];
      p = from;
    }
  }
  return ends;
}

}  // namespace velmar
