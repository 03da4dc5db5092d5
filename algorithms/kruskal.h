// Kruskal's minimum spanning forest, one accepted road per step.
#pragma once

#include "algorithms/city_work.h"
#include "algorithms/road_heap.h"
#include "algorithms/step_view.h"

namespace velmar {

// Every road, shortest first, each one that joins two separate trees becoming a row, a highlight and a pause.
class KruskalRun : public CommandRun {
 public:
  explicit KruskalRun(StepView& view) : view_(view) {}
  void Run() override;
  // network: null while none is loaded (the columns only).
  void BuildTree(Network* network);
  // Each city's tree: its parent towards the root and, at a root, the tree's weight in its order.
  const CityWork& Trees() const { return trees_; }
  std::size_t Pending() const override { return heap_.Count(); }

 private:
  StepView& view_;
  RoadHeap heap_;
  CityWork trees_;
};

// The union-find step on the road's two cities in trees (parents towards the root, a root's weight in its
// order): true when they lay in different trees, which it then joins. Paths are compressed on both sides; the
// heavier root wins, and on equal weights the root of the road's from city.
bool UnionRoadEnds(const Road& road, CityWork& trees);

}  // namespace velmar
