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
  // Each road's place, so that the ends go straight to their places as the roads are met: writes to places
  // apart that do not wait on one another, where following the order's cycles would.
  const std::size_t total = order.size();
  std::vector<std::uint32_t> placeOf(total);
  for (std::size_t p = 0; p < total; ++p) placeOf[order[p]] = static_cast<std::uint32_t>(p);
  order = std::vector<std::uint32_t>();  // not `= {}`, which keeps the memory
  std::vector<ForwardEnds> ends(total);
  std::size_t k = 0;
  FarEndReader reader([&](std::size_t j, std::uint32_t to) { ends[placeOf[j]].to = to; });
  const std::vector<City*>& cities = network.Cities();
  for (std::size_t i = 0; i < cities.size(); ++i) {
    // The records and road lists of the cities a few ahead in the list, which is in no order of memory.
    if (i + 8 < cities.size()) __builtin_prefetch(cities[i + 8]);
    if (i + 4 < cities.size()) __builtin_prefetch(cities[i + 4]->roads.front());
    const City* city = cities[i];
    for (const Road* road : city->roads) {
      if (!road->forward) continue;
      ends[placeOf[k]].from = city->id;
      ++k;
      reader.Add(*road);
    }
  }
  reader.Finish();
  return ends;
}

}  // namespace velmar
