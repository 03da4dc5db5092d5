// Prim's minimum spanning tree of the start city's part, one joining city per step.
#pragma once

#include "algorithms/city_work.h"
#include "algorithms/joining_city_queue.h"
#include "algorithms/step_view.h"

namespace velmar {

class PrimRun : public CommandRun {
 public:
  explicit PrimRun(StepView& view) : view_(view) {}
  void Run() override;
  // Grows the tree from the start city: each step the city outside the tree with the
  // shortest known road to it (ties to the city nearer the head of the list) joins, as a row, a highlight and
  // a pause.
  void BuildTree(Network& network, City& start);
  // Each city's key, parent and visited flag as the run left them.
  const CityKeys& Work() const { return work_; }

 private:
  // A key a step lowered, as it stood before.
  struct Undo {
    std::size_t city;
    CityKeys::Slot slot;
  };
  StepView& view_;
  JoiningCityQueue nearest_;
  CityKeys work_;
};

}  // namespace velmar
