/*
 * Finds bridges and cut cities in one depth-first walk that keeps its own stack in visits_ instead
 * of recursing, so a long chain of cities cannot exhaust the call stack. Run shows the columns and
 * hands the start to Walk, which numbers cities on the way down and folds low values into parents
 * on the way back. A city's row and pause come when its visit ends, once its low value is final.
 */
#include "algorithms/bridges.h"

#include <algorithm>
#include <string>

#include "algorithms/walk_steps.h"

namespace velmar {

using platform::Alignment;

void BridgesRun::Run() {
  City* start = walk::Start(view_);
  if (start == nullptr) return;
  Network* network = view_.LoadedNetwork();
  view_.ShowColumns({{"Count", Alignment::Left, 40},
                     {"City", Alignment::Left, 90},
                     {"From", Alignment::Left, 95},
                     {"Low", Alignment::Right, 40},
                     {"Bridge", Alignment::Left, 50}});
  Walk(*network, *start);
}

void BridgesRun::Walk(Network& network, City& start) {
  const std::size_t cities = network.CityCount();
  number_.assign(cities, 0);
  low_.assign(cities, 0);
  cameBy_.assign(cities, -1);
  parent_.assign(cities, nullptr);
  bridges_.clear();
  cuts_.assign(cities, 0);
  cutCities_.clear();
  visits_.clear();
  std::size_t startChildren = 0;

  std::int32_t counter = 0;
  // The number doubles as the visited flag, so counting starts at 1. The push may move the stack's
  // storage, so the loop must not touch its visit reference after this call.
  const auto enter = [&](City& city, City* parent, std::int64_t road) {
    const std::size_t id = Network::CityId(city);
    number_[id] = low_[id] = ++counter;
    cameBy_[id] = road;
    parent_[id] = parent;
    visits_.push_back({&city, 0});
  };

  enter(start, nullptr, -1);
  for (int row = 0; !visits_.empty();) {
    Visit& visit = visits_.back();
    City& city = *visit.city;
    const std::size_t id = Network::CityId(city);
    if (visit.nextRoad < city.roads.size()) {
      const Road& road = *city.roads[visit.nextRoad++];
      const std::size_t to = Network::CityId(*road.to);
      if (number_[to] == 0) {
        enter(*road.to, &city, static_cast<std::int64_t>(Network::RoadId(road)));
      } else if (static_cast<std::int64_t>(Network::RoadId(road)) != cameBy_[id]) {
        // Any road but the one it came by: a parallel road back to the parent closes a ring with the tree
        // road, so it counts.
        low_[id] = std::min(low_[id], number_[to]);
      }
      continue;
    }
    visits_.pop_back();

    City* parent = parent_[id];
    bool bridge = false;
    if (parent != nullptr) {
      const std::size_t up = Network::CityId(*parent);
      low_[up] = std::min(low_[up], low_[id]);
      // With a ring of cities 1, 2, 3 and city 4 hanging from 3, city 4 keeps low 4 > 3: a bridge.
      // Cities 2 and 3 get low 1, so their tree roads are none.
      bridge = low_[id] > number_[up];
      // No low value is below the start's number 1, so the test below would make the start a cut
      // with a single child.
      if (parent == &start) {
        cuts_[up] = ++startChildren > 1;
      } else if (low_[id] >= number_[up]) {
        cuts_[up] = 1;
      }
    }
    if (cuts_[id]) cutCities_.push_back(id);
    view_.InsertRow(row, std::to_string(number_[id]));
    view_.SetCell(row, 1, city.name);
    view_.SetCell(row, 2, parent != nullptr ? parent->name : city.name);
    view_.SetCell(row, 3, std::to_string(low_[id]));
    view_.SetLevel(city, low_[id]);
    std::string message;
    if (bridge) {
      bridges_.push_back(static_cast<std::size_t>(cameBy_[id]));
      view_.SetCell(row, 4, "yes");
      view_.MarkRoad(city, *parent);
      message = "Bridge from " + parent->name + " to " + city.name;
    } else {
      message = "Low of " + city.name + " is " + std::to_string(low_[id]);
    }
    view_.RequestRepaint();
    view_.TakeCity(city, parent);
    // Emptying the stack brings Pending to 0; the bridges and cuts found so far stay.
    if (!view_.Pause(std::move(message))) {
      visits_.clear();
      return;
    }
    ++row;
  }
}

}  // namespace velmar
