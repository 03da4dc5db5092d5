// A found path in the result list and on the map, as Dijkstra lists one: a row for each city from the start
// down, with its distance from the start, and the path's roads highlighted.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "algorithms/step_view.h"

namespace velmar {

struct PathCity {
  const City* city;
  Distance distance;  // from the start
};

// The path's rows from `row` on; the row after them.
int ListPath(StepView& view, std::span<const PathCity> path, LengthUnit unit, int row);
// Highlights the road between each two cities next on the path.
void MarkPath(StepView& view, std::span<const PathCity> path);

// Walks `parent` (by city id, kNoParent at the start) from the city up to the start and returns the path
// from the start down, each city with its entry of `distance`.
inline constexpr std::uint32_t kNoParent = UINT32_MAX;
std::vector<PathCity> PathTo(const Network& network, std::uint32_t city,
                             std::span<const std::uint32_t> parent, std::span<const Distance> distance);

}  // namespace velmar
