#include "network/network.h"

#include <algorithm>

#include "network/names_match.h"

namespace velmar {

const std::vector<City*>& Network::Cities() const {
  if (listOrderStale_) {
    listOrder_.clear();
    listOrder_.reserve(cities_.size());
    for (const City& city : cities_) listOrder_.push_back(const_cast<City*>(&city));
    std::sort(listOrder_.begin(), listOrder_.end(),
              [](const City* a, const City* b) { return a->recency > b->recency; });
    for (std::size_t i = 0; i < listOrder_.size(); ++i) listOrder_[i]->index = i;
    listOrderStale_ = false;
  }
  return listOrder_;
}

City* Network::NewestMatch(std::string_view key) const {
  // An empty key matches only the empty name; any other key matches the names that begin with its effective
  // part.
  return key.empty() ? byName_.Exact(key) : byName_.NewestWithPrefix(EffectiveKey(key));
}

City* Network::FindCity(std::string_view key) const {
  return NewestMatch(key);
}

City* Network::FindOrAddCity(std::string_view key) {
  City* city = NewestMatch(key);
  if (city == nullptr) {
    city = &cities_.emplace_back();
    city->name = std::string(key);
    city->id = cities_.size() - 1;
  }
  if (city->recency == 0 || city->recency + 1 != nextRecency_) {  // new, or not already the head
    city->recency = nextRecency_++;
    byName_.Touch(city);
    listOrderStale_ = true;
  }
  return city;
}

void Network::AddRoad(City& from, City& to, std::int32_t length, bool forward) {
  Road& road = roads_.emplace_back();
  road.id = (roads_.size() - 1) / 2;
  road.from = &from;
  road.to = &to;
  road.length = length;
  road.forward = forward;
  const auto place = std::lower_bound(from.roads.begin(), from.roads.end(), length,
                                      [](const Road* entry, std::int32_t l) { return entry->length < l; });
  from.roads.insert(place, &road);
  from.roadsByTarget.clear();
  if (forward) ++to.order;
}

std::pair<Road*, Road*> Network::RoadEntries(std::size_t id) {
  const std::size_t first = 2 * id;
  if (id >= roads_.size() || first >= roads_.size()) return {nullptr, nullptr};
  return {&roads_[first], first + 1 < roads_.size() ? &roads_[first + 1] : nullptr};
}

void Network::ResetMarks() {
  for (City& city : cities_) {
    city.parent = nullptr;
    city.visited = 0;
    city.level = -1;
    city.key = kUnreached;
    city.order = 1;
    city.color = kGreen;
  }
  ResetRoadColors();
}

void Network::ResetRoadColors() {
  for (Road& road : roads_) road.color = kGreen;
}

void Network::ClearVisited() {
  for (City& city : cities_) city.visited = 0;
}

Road* Network::FindRoad(const City& a, const City& b) {
  // A short list is walked; a hub's list would make highlighting all its roads quadratic, so it is searched.
  constexpr std::size_t kWalkLimit = 16;
  if (a.roads.size() <= kWalkLimit) {
    for (Road* road : a.roads) {
      if (road->to == &b) return road;
    }
    return nullptr;
  }
  auto& byTarget = a.roadsByTarget;
  if (byTarget.empty()) {
    byTarget.reserve(a.roads.size());
    for (std::size_t i = 0; i < a.roads.size(); ++i)
      byTarget.emplace_back(a.roads[i]->to, static_cast<std::uint32_t>(i));
    std::sort(byTarget.begin(), byTarget.end());
  }
  const auto it = std::lower_bound(byTarget.begin(), byTarget.end(), std::make_pair(&b, std::uint32_t{0}));
  return it != byTarget.end() && it->first == &b ? a.roads[it->second] : nullptr;
}

void Network::MarkTreeRoad(const City& a, const City& b) {
  if (Road* road = FindRoad(a, b)) road->color = kHighlight;
  if (Road* road = FindRoad(b, a)) road->color = kHighlight;
}

}  // namespace velmar
