#include "algorithms/astar.h"

#include <string>

#include "algorithms/length_text.h"
#include "algorithms/path_listing.h"
#include "algorithms/search_ends.h"
#include "algorithms/straight_line_estimate.h"

namespace velmar {

void AStarRun::Run() {
  const SearchEnds ends = LookUpSearchEnds(view_, true);
  if (ends.network != nullptr) Search(*ends.network, *ends.start, *ends.destination);
}

void AStarRun::Search(Network& network, City& start, City& destination) {
  network.Cities();  // brings every city's index, the frontier's tie-breaker, up to date
  const std::size_t count = network.CityCount();
  const LengthUnit unit = network.Unit();
  std::vector<Distance> distance(count, kUnreached);
  std::vector<std::uint32_t> parent(count, kNoParent);
  std::vector<std::uint8_t> settled(count, 0);
  StraightLineEstimate estimate(network);
  estimate.SetDestination(destination);
  settledCount_ = 0;
  frontier_.Clear();

  view_.ShowColumns({{"City", platform::Alignment::Left, 95}, {"Distance", platform::Alignment::Right, 70}});

  const auto offer = [&](City& city) {
    const Distance rest = estimate.To(city);
    frontier_.Offer({distance[city.id] + rest, -distance[city.id], city.index, city.id});
  };
  distance[start.id] = 0;
  offer(start);

  while (!frontier_.Empty()) {
    const CityFrontier::Entry next = frontier_.Top();
    frontier_.Pop();
    if (settled[next.id] || -next.tie != distance[next.id]) continue;  // an outdated entry
    City& city = *network.CityById(next.id);
    settled[next.id] = 1;
    ++settledCount_;
    view_.SetCityColor(city, kSettledColor);
    const City* from = parent[next.id] != kNoParent ? network.CityById(parent[next.id]) : nullptr;
    const bool arrived = &city == &destination;
    if (arrived && &city != &start) {
      const std::vector<PathCity> path = PathTo(network, next.id, parent, distance);
      ListPath(view_, path, unit, 0);
      MarkPath(view_, path);
    }
    if (!arrived) {
      // Only an unsettled city's distance falls, and only for a strictly shorter way: the shortest of
      // parallel roads wins and a road from a city to itself changes nothing.
      for (Road* road : city.roads) {
        City& to = *road->to;
        if (settled[to.id]) continue;
        const Distance through = distance[next.id] + road->length;
        if (through >= distance[to.id]) continue;
        if (distance[to.id] == kUnreached) view_.SetCityColor(to, kFrontierColor);
        distance[to.id] = through;
        parent[to.id] = next.id;
        offer(to);
      }
    }
    view_.RequestRepaint();
    view_.TakeCity(city, from);
    std::string status = "Settled " + city.name;
    if (from != nullptr) status += " from " + from->name;
    status +=
        " -- " + LengthText(distance[next.id], unit) + ", estimate " + LengthText(estimate.To(city), unit);
    if (!view_.Pause(std::move(status))) {
      frontier_.Clear();
      return;
    }
    if (arrived) break;
  }
  frontier_.Clear();
  view_.RequestRepaint();
}

}  // namespace velmar
