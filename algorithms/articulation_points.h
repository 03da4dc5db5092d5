// The cities whose removal splits the start city's part of the network.
#pragma once

#include "algorithms/city_work.h"
#include "algorithms/step_view.h"

namespace velmar {

// Numbers the start city's part depth-first, computes the low values and reports the articulation points,
// each section under its heading in a one-column list.
class ArticulationPointsRun : public CommandRun {
 public:
  explicit ArticulationPointsRun(StepView& view) : view_(view) {}
  void Run() override;

  // Depth-first numbering from the start, the start its own parent: order, parent, level (depth) and visited
  // of every city reached, a "%d %s" row for each and the tree roads highlighted. Rows go from NextRow() on.
  void NumberDepthFirst(City& start);
  // With visited cleared, walks the numbering's tree again and puts each city's low value in its level, with
  // a row per city in the order its visit ends.
  void ComputeLow(City& start);
  // A row for each articulation point, in city-list order.
  void ReportArticulationPoints(Network& network, const City& start);

  // The next row of the report, and the number the last numbered city got.
  int NextRow() const { return row_; }
  int VisitCount() const { return counter_; }
  // Each city's number, parent, and depth or (once computed) low value, as the run left them.
  const CityWork& Work() const { return work_; }

 private:
  StepView& view_;
  int row_ = -1;
  int counter_ = 0;
  CityWork work_;
};

}  // namespace velmar
