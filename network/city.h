// A city of the road network with its sorted road list and the marks the last command left on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "network/color.h"
#include "network/road.h"

namespace velmar {

using Distance = std::int64_t;

// "No road known yet". No sum of 32-bit lengths over a network that fits in memory reaches it.
inline constexpr Distance kUnreached = std::numeric_limits<Distance>::max();

struct City {
  std::string name;          // bytes as the file gave them; compared byte by byte
  std::vector<Road*> roads;  // increasing length; among equal lengths the entry added last first

  City* parent = nullptr;
  int visited = 0;
  std::int32_t level = -1;  // shown in red on the map when 0 or more
  Distance key = kUnreached;
  std::int64_t order = 0;
  double latitude = 0.0;
  double longitude = 0.0;
  Color color = kGreen;

  // The city's number in creation order (the first city loading named is 0); it never changes.
  std::size_t id = 0;
  // Position in the city list (0 = head); valid once loading has finished.
  std::size_t index = 0;
  // When loading last named the city; the list is ordered by it, the most recent first.
  std::uint64_t recency = 0;

  // For a city with many roads: its entries sorted by target, then by place in `roads`, so that finding the
  // road to a neighbour is a binary search. Built on first use; emptied whenever the road list changes.
  mutable std::vector<std::pair<const City*, std::uint32_t>> roadsByTarget;
};

}  // namespace velmar
