#include "algorithms/path_listing.h"

#include <algorithm>

#include "algorithms/length_text.h"

namespace velmar {

int ListPath(StepView& view, std::span<const PathCity> path, LengthUnit unit, int row) {
  for (const PathCity& step : path) {
    view.InsertRow(row, step.city->name);
    view.SetCell(row, 1, LengthText(step.distance, unit));
    ++row;
  }
  return row;
}

void MarkPath(StepView& view, std::span<const PathCity> path) {
  for (std::size_t at = 1; at < path.size(); ++at) view.MarkRoad(*path[at].city, *path[at - 1].city);
}

std::vector<PathCity> PathTo(const Network& network, std::uint32_t city,
                             std::span<const std::uint32_t> parent, std::span<const Distance> distance) {
  std::vector<PathCity> path;
  // Bounded by the city count, so a parent chain that a fault had closed into a ring cannot loop.
  for (std::uint32_t at = city; at != kNoParent && path.size() <= parent.size(); at = parent[at])
    path.push_back({network.CityById(at), distance[at]});
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace velmar
