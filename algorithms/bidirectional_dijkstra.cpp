#include "algorithms/bidirectional_dijkstra.h"

#include <string>
#include <vector>

#include "algorithms/length_text.h"
#include "algorithms/path_listing.h"
#include "algorithms/search_ends.h"

namespace velmar {
namespace {

// One of the two searches: its distances, parents and settled cities by city id.
struct HalfSearch {
  explicit HalfSearch(std::size_t count)
      : distance(count, kUnreached), parent(count, kNoParent), settled(count, 0) {}
  std::vector<Distance> distance;
  std::vector<std::uint32_t> parent;
  std::vector<std::uint8_t> settled;
};

// Drops the outdated entries from the top; the distance of the next city to settle, or kUnreached.
Distance NextDistance(CityFrontier& frontier, const HalfSearch& half) {
  while (!frontier.Empty()) {
    const CityFrontier::Entry& top = frontier.Top();
    if (!half.settled[top.id] && top.priority == half.distance[top.id]) return top.priority;
    frontier.Pop();
  }
  return kUnreached;
}

}  // namespace

void BidirectionalDijkstraRun::Run() {
  const SearchEnds ends = LookUpSearchEnds(view_, true);
  if (ends.network != nullptr) Search(*ends.network, *ends.start, *ends.destination);
}

void BidirectionalDijkstraRun::Search(Network& network, City& start, City& destination) {
  network.Cities();  // brings every city's index, the frontiers' tie-breaker, up to date
  const std::size_t count = network.CityCount();
  const LengthUnit unit = network.Unit();
  HalfSearch ahead(count);   // from the start
  HalfSearch behind(count);  // from the destination
  settledCount_ = 0;
  forward_.Clear();
  backward_.Clear();

  view_.ShowColumns({{"City", platform::Alignment::Left, 95}, {"Distance", platform::Alignment::Right, 70}});

  // The shortest way found so far through a city both searches have reached.
  Distance best = kUnreached;
  std::uint32_t meeting = kNoParent;
  const auto consider = [&](std::uint32_t id) {
    if (ahead.distance[id] == kUnreached || behind.distance[id] == kUnreached) return;
    const Distance through = ahead.distance[id] + behind.distance[id];
    if (through < best) {
      best = through;
      meeting = static_cast<std::uint32_t>(id);
    }
  };

  ahead.distance[start.id] = 0;
  forward_.Offer({0, 0, start.index, start.id});
  behind.distance[destination.id] = 0;
  backward_.Offer({0, 0, destination.index, destination.id});
  consider(start.id);

  while (true) {
    const Distance nextAhead = NextDistance(forward_, ahead);
    const Distance nextBehind = NextDistance(backward_, behind);
    if (nextAhead == kUnreached || nextBehind == kUnreached) break;  // one side has nothing left to reach
    // No way through a city still unsettled on both sides can be shorter than the two next distances.
    if (best != kUnreached && nextAhead + nextBehind >= best) break;
    const bool fromStart = nextAhead <= nextBehind;
    HalfSearch& half = fromStart ? ahead : behind;
    CityFrontier& frontier = fromStart ? forward_ : backward_;
    const std::uint32_t id = frontier.Top().id;
    frontier.Pop();
    City& city = *network.CityById(id);
    half.settled[id] = 1;
    ++settledCount_;
    view_.SetCityColor(city, fromStart ? kSettledColor : kBackwardSettledColor);
    // Only an unsettled city's distance falls, and only for a strictly shorter way; a road from a city to
    // itself changes nothing.
    for (Road* road : city.roads) {
      City& to = *road->to;
      if (half.settled[to.id]) continue;
      const Distance through = half.distance[id] + road->length;
      if (through >= half.distance[to.id]) continue;
      if (half.distance[to.id] == kUnreached && (fromStart ? behind : ahead).distance[to.id] == kUnreached)
        view_.SetCityColor(to, fromStart ? kFrontierColor : kBackwardFrontierColor);
      half.distance[to.id] = through;
      half.parent[to.id] = id;
      frontier.Offer({through, 0, to.index, to.id});
      consider(to.id);
    }
    const City* from = half.parent[id] != kNoParent ? network.CityById(half.parent[id]) : nullptr;
    view_.RequestRepaint();
    view_.TakeCity(city, from);
    std::string status = fromStart ? "From the start: settled " : "From the destination: settled ";
    status += city.name;
    if (from != nullptr) status += " from " + from->name;
    status += " -- " + LengthText(half.distance[id], unit);
    if (!view_.Pause(std::move(status))) {
      forward_.Clear();
      backward_.Clear();
      return;
    }
  }
  forward_.Clear();
  backward_.Clear();

  if (meeting == kNoParent || &start == &destination) {
    view_.RequestRepaint();
    return;
  }
  // The start's half down to the meeting city, then the destination's half on from it.
  std::vector<PathCity> path = PathTo(network, meeting, ahead.parent, ahead.distance);
  for (std::uint32_t at = behind.parent[meeting]; at != kNoParent && path.size() <= count;
       at = behind.parent[at])
    path.push_back({network.CityById(at), best - behind.distance[at]});
  ListPath(view_, path, unit, 0);
  MarkPath(view_, path);
  view_.RequestRepaint();
  view_.TakeCity(*network.CityById(meeting), nullptr);
  (void)view_.Pause("Met at " + network.CityById(meeting)->name + " -- " + LengthText(best, unit) + " from " +
                    start.name + " to " + destination.name);
}

}  // namespace velmar
