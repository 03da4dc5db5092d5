// The topological sort of the cities along the roads' forward direction.
#pragma once

#include "algorithms/city_stack.h"
#include "algorithms/step_view.h"

namespace velmar {

// Clears the visited marks and sorts; the other marks and the map stay as they were.
class TopologicalSortRun : public CommandRun {
 public:
  explicit TopologicalSortRun(StepView& view) : view_(view) {}
  void Run() override;
  // Lists every city before the cities its forward roads lead to, with those cities, and reports a cycle
  // when some cities cannot be listed. A null network gives the columns only. Leaves each city's remaining
  // in-degree in its order.
  void Sort(Network* network);
  std::size_t Pending() const override { return ready_.Count(); }

 private:
  StepView& view_;
  CityStack ready_;
};

}  // namespace velmar
