// Bellman–Ford from the start city along each road's forward direction, one pass over the roads per step.
#pragma once

#include <cstddef>

#include "algorithms/step_view.h"

namespace velmar {

inline constexpr std::string_view kNegativeCycleFound = "THERE IS A NEGATIVE CYCLE IN THE GRAPH";

// Resets the marks, reads the pickers and lists the path to the destination, or to every city when the
// destination picker reads "all cities" or names no city, as Dijkstra does; a cycle of negative length that
// the start reaches is listed and shown instead, with a warning.
class BellmanFordRun : public CommandRun {
 public:
  explicit BellmanFordRun(StepView& view) : view_(view) {}
  void Run() override;
  // Expects freshly reset marks. A pass takes the cities in list order and each city's forward entries in
  // list order; a distance falls only for a strictly shorter way, so of equal ways the one found first
  // stays. Every-city blocks go nearest first, equal distances in list order, each on top of those before.
  void Search(Network& network, City& start, City* destination);
  // The passes the last search made, the one that changed nothing included.
  std::size_t PassCount() const { return passes_; }

 private:
  StepView& view_;
  std::size_t passes_ = 0;
};

}  // namespace velmar
