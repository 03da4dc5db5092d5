// Traverse > Breadth-first: the cities by their number of roads from the start, through a queue.
#pragma once

#include "algorithms/city_queue.h"
#include "algorithms/city_work.h"
#include "algorithms/step_view.h"

namespace velmar {

// Each city taken from the queue gets a row, its tree road highlighted, a repaint request and a pause; a
// pause the user ends by choosing another command stops the walk there, emptying the queue.
class BreadthFirstRun : public CommandRun {
 public:
  explicit BreadthFirstRun(StepView& view) : view_(view) {}
  void Run() override;
  // The walk from a start city of the loaded network.
  void Walk(City& start);
  std::size_t Pending() const override { return queue_.Count(); }
  // Each city's parent, depth and visited flag as the walk left them.
  const CityWork& Work() const { return work_; }

 private:
  StepView& view_;
  CityQueue queue_;
  CityWork work_;
};

}  // namespace velmar
