// A* from the start city to the destination, steered by the straight-line estimate, one settled city per
// step.
#pragma once

#include <cstdint>
#include <vector>

#include "algorithms/city_frontier.h"
#include "algorithms/step_view.h"

namespace velmar {

// Resets the marks, reads the pickers (a destination is needed: "all cities" or a text naming no city is
// refused) and settles cities by their distance so far plus the estimate of the rest, until the destination
// settles; then lists its path as Dijkstra does.
class AStarRun : public CommandRun {
 public:
  explicit AStarRun(StepView& view) : view_(view) {}
  void Run() override;
  // Expects freshly reset marks. Of equal sums the city farther from the start settles first (the one with
  // the smaller estimate), then the one nearer the head of the list; a distance falls only for a strictly
  // shorter way, so of equal ways the one found first stays.
  void Search(Network& network, City& start, City& destination);
  std::size_t Pending() const override { return frontier_.Size(); }
  // The cities the search settled, the destination included.
  std::size_t SettledCount() const { return settledCount_; }

 private:
  StepView& view_;
  CityFrontier frontier_;
  std::size_t settledCount_ = 0;
};

}  // namespace velmar
