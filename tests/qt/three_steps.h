// A command of the window tests' own: three steps, each ending in a pause ("Step 1" to "Step 3").
#pragma once

#include <string>

#include "algorithms/step_view.h"

namespace velmar::testing {

class ThreeSteps : public CommandRun {
 public:
  explicit ThreeSteps(StepView& view) : view_(view) {}
  void Run() override {
    for (int step = 1; step <= 3; ++step) {
      if (!view_.Pause("Step " + std::to_string(step))) return;
    }
  }

 private:
  StepView& view_;
};

}  // namespace velmar::testing
