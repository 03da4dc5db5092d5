// The topological sort of the cities along the roads' forward direction.
#pragma once

#include <cstdint>
#include <vector>

#include "algorithms/city_stack.h"
#include "algorithms/packed_ids.h"
#include "algorithms/step_view.h"

namespace velmar {

// Sorts; the marks and the map stay as they were.
class TopologicalSortRun : public CommandRun {
 public:
  explicit TopologicalSortRun(StepView& view) : view_(view) {}
  void Run() override;
  // Lists every city before the cities its forward roads lead to, with those cities, and reports a cycle
  // when some cities cannot be listed. A null network gives the columns only.
  void Sort(Network* network);
  // Each city's in-degree left when the sort ended, by id: not 0 for the cities it could not list.
  const std::vector<std::uint32_t>& RemainingInDegree() const { return inDegree_; }
  std::size_t Pending() const override { return ready_.Count(); }

 private:
  StepView& view_;
  CityStack ready_;
  std::vector<std::uint32_t> inDegree_;
  // The forward far ends of city id are targets_[firstTarget_[id]] up to targets_[firstTarget_[id + 1]].
  PackedIds firstTarget_;
  PackedIds targets_;
};

}  // namespace velmar
