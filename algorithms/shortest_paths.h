// Dijkstra's shortest paths from the start city to the destination or to every city.
#pragma once

#include "algorithms/city_work.h"
#include "algorithms/step_view.h"

namespace velmar {

// Resets the marks, reads the pickers and lists the path to the destination, or to every city when the
// destination picker reads "all cities" or names no city.
class DijkstraRun : public CommandRun {
 public:
  explicit DijkstraRun(StepView& view) : view_(view) {}
  void Run() override;
  // Settles the cities the start reaches, nearest first, until the destination is settled (every city it
  // reaches when destination is null or not reached), and lists the path to the destination (to every
  // settled city but the start when destination is null), highlighting its roads.
  void FindPaths(Network& network, City& start, City* destination);
  // Each city's distance, parent and settled flag as the run left them.
  const CityWork& Work() const { return work_; }

 private:
  StepView& view_;
  CityWork work_;
};

}  // namespace velmar
