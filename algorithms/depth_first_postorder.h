// Traverse > Depth-first Postorder: each city reported when every city reached through it has been.
#pragma once

#include "algorithms/city_work.h"
#include "algorithms/step_view.h"

namespace velmar {

// Each reported city gets a row, its tree road highlighted, a repaint request and a pause; a pause the user
// ends by choosing another command stops the walk there. The walk keeps its own stack of pending road lists,
// so no chain of cities is too long for it.
class DepthFirstPostorderRun : public CommandRun {
 public:
  explicit DepthFirstPostorderRun(StepView& view) : view_(view) {}
  void Run() override;
  // The walk from a start city of the loaded network.
  void Walk(City& start);
  // Each city's visit number, parent, depth and visited flag as the walk left them.
  const CityWork& Work() const { return work_; }

 private:
  StepView& view_;
  int counter_ = 0;
  CityWork work_;
};

}  // namespace velmar
