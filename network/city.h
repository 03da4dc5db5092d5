// A city of the road network with its sorted road list and the marks the map shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "network/color.h"
#include "network/road.h"
#include "network/road_list.h"

namespace velmar {

using Distance = std::int64_t;

// "No road known yet". No sum of 32-bit lengths over a network that fits in memory reaches it.
inline constexpr Distance kUnreached = std::numeric_limits<Distance>::max();

struct City {
  std::string name;  // bytes as the file gave them; compared byte by byte
  RoadList roads;    // increasing length; among equal lengths the entry added last first

  double latitude = 0.0;
  double longitude = 0.0;
  std::int32_t level = -1;  // shown in red on the map when 0 or more
  Color color = kGreen;

  // Position in the city list (0 = head); valid once loading has finished.
  std::uint32_t index = 0;
  // The city's number in creation order (the first city loading named is 0); it never changes.
  std::uint32_t id = 0;
};

}  // namespace velmar
