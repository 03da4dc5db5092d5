// List Roads > All: every road once, from its first-named city, shortest first.
#pragma once

#include "algorithms/step_view.h"

namespace velmar {

// Takes every road through the road heap's order into the rows at once, so that no road waits in a heap
// between steps.
class ListAllRoadsRun : public CommandRun {
 public:
  explicit ListAllRoadsRun(StepView& view) : view_(view) {}
  void Run() override;

 private:
  StepView& view_;
};

}  // namespace velmar
