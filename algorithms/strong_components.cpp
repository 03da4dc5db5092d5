/*
 * Groups the cities that reach one another along forward roads, using Tarjan's algorithm with its
 * own stack of visits, so a long chain of cities does not deepen the call stack. FindComponents
 * clears the per-city arrays and starts WalkFrom at each city still unnumbered. WalkFrom lists and
 * colours a component as soon as it is complete, then pauses; a refused pause ends the whole run.
 */
#include "algorithms/strong_components.h"

#include <algorithm>
#include <string>

namespace velmar {

using platform::Alignment;

void StrongComponentsRun::Run() {
  Network* network = view_.LoadedNetwork();
  if (network != nullptr) view_.ResetMarks();
  FindComponents(network);
}

void StrongComponentsRun::FindComponents(Network* network) {
  view_.ShowColumns({{"Component", Alignment::Left, 70}, {"City", Alignment::Left, 110}});
  if (network == nullptr) return;
  const std::size_t cities = network->CityCount();
  number_.assign(cities, 0);
  low_.assign(cities, 0);
  component_.assign(cities, 0);
  visits_.clear();
  open_.clear();
  counter_ = components_ = 0;
  row_ = 0;
  for (City* city : network->Cities()) {
    if (number_[Network::CityId(*city)] == 0 && !WalkFrom(*city)) return;
  }
  view_.RequestRepaint();
}

bool StrongComponentsRun::WalkFrom(City& root) {
  const auto enter = [&](City& city) {
    const std::size_t id = Network::CityId(city);
    number_[id] = low_[id] = ++counter_;
    open_.push_back(&city);
    visits_.push_back({&city, 0});
  };
  enter(root);
  while (!visits_.empty()) {
    Visit& visit = visits_.back();
    City& city = *visit.city;
    const std::size_t id = Network::CityId(city);
    if (visit.nextRoad < city.roads.size()) {
      // The index moves on before the road is followed, so the walk later resumes at the next
      // road. It must happen here: enter may reallocate visits_ and invalidate visit.
      const Road& road = *city.roads[visit.nextRoad++];
      if (!road.forward) continue;  // the road as its line wrote it: from this city to the other
      const std::size_t to = Network::CityId(*road.to);
      if (number_[to] == 0) {
        enter(*road.to);
      } else if (component_[to] == 0) {
        low_[id] = std::min(low_[id], number_[to]);  // still open: on the walk's stack
      }
      continue;
    }
    visits_.pop_back();
    if (!visits_.empty()) {
      const std::size_t up = Network::CityId(*visits_.back().city);
      // Hands the finished city's low number to the city it was entered from, as a recursive call
      // would on returning.
      low_[up] = std::min(low_[up], low_[id]);
    }
    // With roads A to B, B to C and C to B, the numbers are 1, 2, 3. C's low drops to 2, so C
    // stays open; B's low equals its number, so C and B form component 1, and A then forms
    // component 2.
    if (low_[id] != number_[id]) continue;

    // The city is the first of its component that the walk entered: the component is every city opened since.
    const std::int32_t group = ++components_;
    const Color color = GroupColor(static_cast<std::size_t>(group - 1));
    std::size_t size = 0;
    const std::string groupText = std::to_string(group);
    City* member = nullptr;
    do {
      member = open_.back();
      open_.pop_back();
      component_[Network::CityId(*member)] = group;
      view_.InsertRow(row_, groupText);
      view_.SetCell(row_, 1, member->name);
      ++row_;
      view_.SetCityColor(*member, color);
      ++size;
    } while (member != &city);
    view_.RequestRepaint();
    view_.TakeCity(city, nullptr);
    const std::string members = size == 1 ? " alone" : " with " + std::to_string(size) + " cities";
    if (!view_.Pause("Component " + groupText + ": " + city.name + members)) {
      // Emptying the stacks makes Pending report 0 after a stop.
      visits_.clear();
      open_.clear();
      return false;
    }
  }
  return true;
}

}  // namespace velmar
