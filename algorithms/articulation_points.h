// The cities whose removal splits the start city's part of the network.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "algorithms/city_work.h"
#include "algorithms/step_view.h"

namespace velmar {

// Numbers the start city's part depth-first, computes the low values and reports the articulation points,
// each section under its heading in a one-column list.
class ArticulationPointsRun : public CommandRun {
 public:
  explicit ArticulationPointsRun(StepView& view) : view_(view) {}
  void Run() override;

  // Depth-first numbering from the start, the start its own parent: number and parent of every city
  // reached, a "%d %s" row for each and the tree roads highlighted, each city's depth shown beside it. The
  // same walk finds each city's low value (kept in its level) and the cities whose removal splits the part.
  // Rows go from NextRow() on.
  void NumberDepthFirst(City& start);
  // The low values the numbering found, a row per city in the order its visit ended, each shown beside its
  // city.
  void ComputeLow(City& start);
  // A row for each articulation point, in city-list order.
  void ReportArticulationPoints(Network& network, const City& start);

  // The next row of the report, and the number the last numbered city got.
  int NextRow() const { return row_; }
  int VisitCount() const { return counter_; }
  // Each city's number, parent and low value, as the run left them.
  const NumberedCities& Work() const { return work_; }

 private:
  StepView& view_;
  int row_ = -1;
  int counter_ = 0;
  NumberedCities work_;
  // By id, the cities in the order their visits ended (from the numbering to the low rows), and by list
  // place whether each splits the part.
  std::unique_ptr<std::uint32_t[]> order_;
  std::size_t finishedCount_ = 0;
  std::vector<std::uint64_t> splits_;
  void MarkSplits(std::size_t index) { splits_[index / 64] |= std::uint64_t{1} << (index % 64); }
};

}  // namespace velmar
