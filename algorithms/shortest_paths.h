// Dijkstra's shortest paths from the start city to the destination or to every city.
#pragma once

#include <memory>
#include <vector>

#include "algorithms/path_rows.h"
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
  // Whether the search settled the city, and its distance from the start as the run left it (kUnreached
  // where no road reached it).
  bool Settled(const City& city) const { return city.id < settled_.size() && settled_[city.id]; }
  Distance DistanceTo(const City& city) const;

 private:
  StepView& view_;
  std::vector<bool> settled_;  // by city id
  // The rows hold the distances and parents the search found; the run reads them back from there.
  std::shared_ptr<const PathRows> rows_;
};

}  // namespace velmar
