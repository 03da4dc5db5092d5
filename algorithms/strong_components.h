// Connectivity > Strongly Connected Components: the groups of cities that reach one another along the roads'
// written directions.
#pragma once

#include <cstdint>
#include <vector>

#include "algorithms/step_view.h"

namespace velmar {

// Tarjan's walk over each road's forward entry, started at every city not yet numbered in city-list order.
// Each component, found when the walk leaves its first city, becomes a group of rows, a colour on the map and
// a pause.
class StrongComponentsRun : public CommandRun {
 public:
  explicit StrongComponentsRun(StepView& view) : view_(view) {}
  void Run() override;
  // network: null while none is loaded (the columns only). Its marks must be freshly reset.
  void FindComponents(Network* network);
  std::size_t Pending() const override { return visits_.size(); }

  // By city id: the component's number (1 for the first found); 0 for a city the run did not reach.
  const std::vector<std::int32_t>& ComponentOf() const { return component_; }

 private:
  struct Visit {
    City* city;
    std::size_t nextRoad;
  };
  // Visits from the root until the walk is done; false when a pause said to stop.
  bool WalkFrom(City& root);

  StepView& view_;
  std::vector<Visit> visits_;
  std::vector<City*> open_;           // Tarjan's stack: the cities whose component is not yet known
  std::vector<std::int32_t> number_;  // by city id: 0 until visited
  std::vector<std::int32_t> low_;     // by city id
  std::vector<std::int32_t> component_;
  std::int32_t counter_ = 0;
  std::int32_t components_ = 0;
  int row_ = 0;
};

}  // namespace velmar
