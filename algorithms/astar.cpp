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
  // A city's distance, parent and settled flag side by side: a road's far end is one cache miss, not three.
  struct Node {
    Distance distance = kUnreached;
    std::uint32_t parent = kNoParent;
    std::uint8_t settled = 0;
  };
  std::vector<Node> nodes(count);
  StraightLineEstimate estimate(network);
  estimate.SetDestination(destination);
  settledCount_ = 0;
  frontier_.Clear();

  view_.ShowColumns({{"City", platform::Alignment::Left, 95}, {"Distance", platform::Alignment::Right, 70}});

  const auto offer = [&](City& city) {
    const Distance rest = estimate.To(city);
    frontier_.Offer({nodes[city.id].distance + rest, -nodes[city.id].distance, city.index, city.id});
  };
  nodes[start.id].distance = 0;
  offer(start);

  while (!frontier_.Empty()) {
    const CityFrontier::Entry next = frontier_.Top();
    frontier_.Pop();
    Node& node = nodes[next.id];
    if (node.settled || -next.tie != node.distance) continue;  // an outdated entry
    City& city = *network.CityById(next.id);
    node.settled = 1;
    ++settledCount_;
    view_.SetCityColor(city, kSettledColor);
    const City* from = node.parent != kNoParent ? network.CityById(node.parent) : nullptr;
    const bool arrived = &city == &destination;
    if (arrived && &city != &start) {
      std::vector<std::uint32_t> parent(count);
      std::vector<Distance> distance(count);
      for (std::size_t id = 0; id < count; ++id) {
        parent[id] = nodes[id].parent;
        distance[id] = nodes[id].distance;
      }
      const std::vector<PathCity> path = PathTo(network, next.id, parent, distance);
      ListPath(view_, path, unit, 0);
      MarkPath(view_, path);
    }
    if (!arrived) {
      // Only an unsettled city's distance falls, and only for a strictly shorter way: the shortest of
      // parallel roads wins and a road from a city to itself changes nothing.
      for (Road* road : city.roads) {
        City& to = *road->to;
        Node& far = nodes[to.id];
        if (far.settled) continue;
        const Distance through = node.distance + road->length;
        if (through >= far.distance) continue;
        if (far.distance == kUnreached) view_.SetCityColor(to, kFrontierColor);
        far.distance = through;
        far.parent = next.id;
        offer(to);
      }
    }
    view_.RequestRepaint();
    view_.TakeCity(city, from);
    std::string status = "Settled " + city.name;
    if (from != nullptr) status += " from " + from->name;
    status += " -- " + LengthText(node.distance, unit) + ", estimate " + LengthText(estimate.To(city), unit);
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
