#include "algorithms/forward_road_ends.h"

#include "algorithms/far_end_reader.h"

namespace velmar {

void CollectForwardEnds(const Network& network, std::vector<ForwardEnds>& ends,
                        std::vector<std::int32_t>& lengths) {
  const std::size_t first = ends.size();
  ends.reserve(first + network.RoadCount());
  lengths.reserve(lengths.size() + network.RoadCount());
  FarEndReader reader([&](std::size_t k, std::uint32_t to) { ends[first + k].to = to; });
  const std::vector<City*>& cities = network.Cities();
  for (std::size_t i = 0; i < cities.size(); ++i) {
    // The records and road lists of the cities a few ahead in the list, which is in no order of memory.
    if (i + 8 < cities.size()) __builtin_prefetch(cities[i + 8]);
    if (i + 4 < cities.size()) __builtin_prefetch(cities[i + 4]->roads.front());
    const City* city = cities[i];
    for (const Road* road : city->roads) {
      if (!road->forward) continue;
      ends.push_back({city->id, 0});
      lengths.push_back(road->length);
      reader.Add(*road);
    }
  }
  reader.Finish();
}

}  // namespace velmar
