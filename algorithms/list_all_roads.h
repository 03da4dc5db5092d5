// List Roads > All: every road once, from its first-named city, shortest first.
#pragma once

#include "algorithms/road_heap.h"
#include "algorithms/step_view.h"

namespace velmar {

// Drains the run's road heap into the rows.
class ListAllRoadsRun : public CommandRun {
 public:
  explicit ListAllRoadsRun(StepView& view) : view_(view) {}
  void Run() override;
  std::size_t Pending() const override { return heap_.Count(); }

 private:
  StepView& view_;
  RoadHeap heap_;
};

}  // namespace velmar
