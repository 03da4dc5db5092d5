// Kruskal's minimum spanning forest, one accepted road per step.
#pragma once

#include <cstdint>
#include <vector>

#include "algorithms/city_trees.h"
#include "algorithms/step_view.h"

namespace velmar {

// Every road, shortest first, each one that joins two separate trees becoming a row, a highlight and a pause.
class KruskalRun : public CommandRun {
 public:
  explicit KruskalRun(StepView& view) : view_(view) {}
  void Run() override;
  // network: null while none is loaded (the columns only).
  void BuildTree(Network* network);
  // Each city's tree as the run left it.
  const CityTrees& Trees() const { return trees_; }
  std::size_t Pending() const override { return remaining_; }

 private:
  StepView& view_;
  CityTrees trees_;
  std::size_t remaining_ = 0;  // the roads taken from the heap and not yet joined or refused
};

}  // namespace velmar
