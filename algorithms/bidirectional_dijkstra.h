// Dijkstra's search from both ends at once: one settled city per step, from the start or from the
// destination, until the two searches meet.
#pragma once

#include <cstdint>

#include "algorithms/city_frontier.h"
#include "algorithms/step_view.h"

namespace velmar {

// Resets the marks, reads the pickers (a destination is needed, as for A*) and lists the shortest path as
// Dijkstra does, the two frontiers in two colours on the map.
class BidirectionalDijkstraRun : public CommandRun {
 public:
  explicit BidirectionalDijkstraRun(StepView& view) : view_(view) {}
  void Run() override;
  // Expects freshly reset marks. Each step settles the nearer of the two searches' next cities (the start's
  // on a tie); within a search equal distances go to the city nearer the head of the list. The path is the
  // shortest way through a city both searches have reached, the first found of equal ones.
  void Search(Network& network, City& start, City& destination);
  std::size_t Pending() const override { return forward_.Size() + backward_.Size(); }
  // The cities settled by either search (a city settled by both counts twice).
  std::size_t SettledCount() const { return settledCount_; }

 private:
  StepView& view_;
  CityFrontier forward_;
  CityFrontier backward_;
  std::size_t settledCount_ = 0;
};

}  // namespace velmar
