#include "network/import/opposite_arcs.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "network/parallel_for.h"

namespace velmar {

std::vector<std::uint8_t> DroppedOppositeArcs(const std::vector<Network::RoadSpec>& arcs) {
  struct Arc {
    std::uint32_t low;
    std::uint32_t high;
    std::int32_t length;
    std::uint32_t at;  // its place among the arcs
  };
  // Sorted by (low, high, length, place): first placed by low, counting (the places rising within each low),
  // then each low's few arcs sorted. The same order a sort of them all gives, in a pass over the arcs and no
  // comparing across lows.
  std::uint32_t lows = 0;
  for (const Network::RoadSpec& arc : arcs) lows = std::max(lows, std::min(arc.first, arc.second) + 1);
  std::vector<std::uint32_t> groupStart(static_cast<std::size_t>(lows) + 1, 0);
  for (const Network::RoadSpec& arc : arcs) ++groupStart[std::min(arc.first, arc.second) + 1];
  for (std::size_t low = 0; low < lows; ++low) groupStart[low + 1] += groupStart[low];
  std::vector<Arc> sorted(arcs.size());
  {
    std::vector<std::uint32_t> next(groupStart.begin(), groupStart.end() - 1);
    for (std::size_t i = 0; i < arcs.size(); ++i) {
      const Network::RoadSpec& arc = arcs[i];
      const std::uint32_t low = std::min(arc.first, arc.second);
      sorted[next[low]++] = {low, std::max(arc.first, arc.second), arc.length, static_cast<std::uint32_t>(i)};
    }
  }
  const auto less = [](const Arc& a, const Arc& b) {
    return std::tie(a.high, a.length, a.at) < std::tie(b.high, b.length, b.at);
  };
  // Each low's arcs sorted and paired on its own: the lows are shared among the cores, each arc's mark
  // written by the one part that holds it.
  std::vector<std::uint8_t> dropped(arcs.size(), 0);
  const std::size_t parts = PartCount(lows, std::size_t{1} << 14);
  ParallelFor(parts, [&](std::size_t part) {
    const std::size_t first = PartBegin(lows, parts, part);
    const std::size_t last = PartBegin(lows, parts, part + 1);
    for (std::size_t low = first; low < last; ++low) {
      if (groupStart[low + 1] - groupStart[low] > 1)
        std::sort(sorted.begin() + groupStart[low], sorted.begin() + groupStart[low + 1], less);
    }
    std::vector<std::uint32_t> up;    // the group's arcs from low to high, in file order
    std::vector<std::uint32_t> down;  // and back
    const std::size_t stop = groupStart[last];
    for (std::size_t g = groupStart[first]; g < stop;) {
      std::size_t end = g;
      up.clear();
      down.clear();
      while (end < stop && sorted[end].low == sorted[g].low && sorted[end].high == sorted[g].high &&
             sorted[end].length == sorted[g].length) {
        const std::uint32_t at = sorted[end].at;
        if (sorted[g].low != sorted[g].high) (arcs[at].first == sorted[g].low ? up : down).push_back(at);
        ++end;
      }
      for (std::size_t k = 0; k < std::min(up.size(), down.size()); ++k)
        dropped[std::max(up[k], down[k])] = 1;
      g = end;
    }
  });
  return dropped;
}

std::vector<Network::RoadSpec> PairOppositeArcs(const std::vector<Network::RoadSpec>& arcs) {
  const std::vector<std::uint8_t> dropped = DroppedOppositeArcs(arcs);
  std::vector<Network::RoadSpec> roads;
  roads.reserve(arcs.size());
  for (std::size_t i = 0; i < arcs.size(); ++i) {
    if (!dropped[i]) roads.push_back(arcs[i]);
  }
  return roads;
}

}  // namespace velmar
