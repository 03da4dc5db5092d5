#include "algorithms/bellman_ford.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "algorithms/length_text.h"
#include "algorithms/path_listing.h"
#include "algorithms/search_ends.h"

namespace velmar {
namespace {

// The length of the road a's distance gave b's: a's first forward entry to b, the shortest of them.
const Road* ForwardEntry(const City& a, const City& b) {
  for (const Road* road : a.roads)
    if (road->forward && road->to == &b) return road;
  return nullptr;
}

// Follows the parents up from each lowered city; a parent chain that comes back on itself is a cycle, and a
// cycle of parents is always one of negative length. The cycle from its first city round to it again, or
// empty.
class CycleSearch {
 public:
  explicit CycleSearch(std::size_t count) : walkOf_(count, 0) {}
  std::vector<std::uint32_t> Find(const std::vector<std::uint32_t>& lowered,
                                  const std::vector<std::uint32_t>& parent) {
    const std::uint64_t firstWalk = nextWalk_;
    for (std::uint32_t from : lowered) {
      const std::uint64_t walk = nextWalk_++;
      std::uint32_t at = from;
      while (at != kNoParent && walkOf_[at] < firstWalk) {
        walkOf_[at] = walk;
        at = parent[at];
      }
      if (at == kNoParent || walkOf_[at] != walk) continue;  // the start, or a chain walked before
      std::vector<std::uint32_t> back{at};                   // the cycle against its direction
      for (std::uint32_t up = parent[at]; up != at; up = parent[up]) back.push_back(up);
      std::vector<std::uint32_t> cycle{at};
      cycle.insert(cycle.end(), back.rbegin(), back.rend() - 1);
      cycle.push_back(at);
      return cycle;
    }
    return {};
  }

 private:
  std::vector<std::uint64_t> walkOf_;  // the walk that last passed each city
  std::uint64_t nextWalk_ = 1;
};

}  // namespace

void BellmanFordRun::Run() {
  const SearchEnds ends = LookUpSearchEnds(view_, false);
  if (ends.network != nullptr) Search(*ends.network, *ends.start, ends.destination);
}

void BellmanFordRun::Search(Network& network, City& start, City* destination) {
  const std::vector<City*>& cities = network.Cities();
  const std::size_t count = network.CityCount();
  const LengthUnit unit = network.Unit();
  std::vector<Distance> distance(count, kUnreached);
  std::vector<std::uint32_t> parent(count, kNoParent);
  std::vector<std::uint32_t> loweredIn(count, 0);  // the last pass that lowered each city's distance
  std::vector<std::uint32_t> lowered;
  std::vector<std::uint32_t> loweredBefore;
  CycleSearch cycles(count);
  // A city whose distance has not fallen since it last took its turn lowers nothing: only the others are
  // taken, which gives what taking every city would, without the passes' walks over the whole network.
  std::vector<std::uint32_t> order;  // ids in list order
  order.reserve(count);
  for (const City* city : cities) order.push_back(city->id);
  std::vector<std::uint8_t> fallen(count, 0);

  view_.ShowColumns({{"City", platform::Alignment::Left, 95}, {"Distance", platform::Alignment::Right, 70}});
  distance[start.id] = 0;
  fallen[start.id] = 1;
  view_.SetCityColor(start, kSettledColor);

  for (passes_ = 1;; ++passes_) {
    const auto pass = static_cast<std::uint32_t>(passes_);
    lowered.clear();
    for (const std::uint32_t id : order) {
      if (!fallen[id]) continue;
      fallen[id] = 0;
      City* city = network.CityById(id);
      const Distance from = distance[id];
      for (Road* road : city->roads) {
        if (!road->forward) continue;
        City& to = *road->to;
        const Distance through = from + road->length;
        if (through >= distance[to.id]) continue;
        distance[to.id] = through;
        parent[to.id] = id;
        fallen[to.id] = 1;
        if (loweredIn[to.id] != pass) {
          loweredIn[to.id] = pass;
          lowered.push_back(to.id);
        }
        view_.MarkRoad(*city, to);
      }
      // A road from a city to itself may have lowered the city's own distance: its later roads use it, and
      // it takes its turn again.
    }
    for (std::uint32_t id : loweredBefore)
      if (loweredIn[id] != pass) view_.SetCityColor(*network.CityById(id), kSettledColor);
    for (std::uint32_t id : lowered) view_.SetCityColor(*network.CityById(id), kFrontierColor);
    view_.RequestRepaint();

    std::string status = "Pass " + std::to_string(passes_) + " -- ";
    const std::vector<std::uint32_t> cycle = cycles.Find(lowered, parent);
    if (!cycle.empty()) {
      std::vector<PathCity> ring;
      Distance along = 0;
      for (std::size_t at = 0; at < cycle.size(); ++at) {
        const City& city = *network.CityById(cycle[at]);
        if (at > 0) along += ForwardEntry(*network.CityById(cycle[at - 1]), city)->length;
        ring.push_back({&city, along});
        view_.SetCityColor(*network.CityById(cycle[at]), kRed);
      }
      ListPath(view_, ring, unit, 0);
      MarkPath(view_, ring);
      view_.TakeCity(*ring.front().city, nullptr);
      view_.Warn(kNegativeCycleFound);
      (void)view_.Pause(status + "a negative cycle through " + ring.front().city->name + ", " +
                        LengthText(along, unit));
      return;
    }
    if (lowered.empty()) {
      status += "no distance lowered";
    } else {
      status +=
          std::to_string(lowered.size()) + (lowered.size() == 1 ? " distance" : " distances") + " lowered";
    }
    if (!view_.Pause(std::move(status))) return;
    if (lowered.empty()) break;
    loweredBefore.swap(lowered);
  }

  // The cities whose paths are listed, nearest first, equal distances in list order.
  std::vector<const City*> listed;
  if (destination != nullptr) {
    if (destination != &start && distance[destination->id] != kUnreached) listed.push_back(destination);
  } else {
    for (const City* city : cities)
      if (city != &start && distance[city->id] != kUnreached) listed.push_back(city);
    std::stable_sort(listed.begin(), listed.end(),
                     [&](const City* a, const City* b) { return distance[a->id] < distance[b->id]; });
  }
  // Each block goes on top of those before: the table from its top row down is the listing reversed.
  int row = 0;
  for (auto it = listed.rbegin(); it != listed.rend(); ++it)
    row = ListPath(view_, PathTo(network, (*it)->id, parent, distance), unit, row);
  // Every city on a listed path is listed too when every city is: its road to its parent is enough.
  if (destination != nullptr) {
    for (const City* city : listed) MarkPath(view_, PathTo(network, city->id, parent, distance));
  } else {
    for (const City* city : listed) view_.MarkRoad(*city, *network.CityById(parent[city->id]));
  }
  view_.RequestRepaint();
}

}  // namespace velmar
