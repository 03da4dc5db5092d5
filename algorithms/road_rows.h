// List Roads > All's result list derived from the run: a row for each road in the order the heap gives them,
// its first-named city, its other city and its length, held as two packed city ids and the runs of equal
// lengths, never as texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "algorithms/city_names.h"
#include "algorithms/forward_road_ends.h"
#include "algorithms/heap_leave_order.h"
#include "algorithms/packed_road_ends.h"
#include "network/length_unit.h"
#include "platform/row_source.h"

namespace velmar {

class RoadRows : public platform::RowSource {
 public:
  // Every road of the network, each from the forward entry that the road heap would be given, in the order
  // the heap gives them up.
  explicit RoadRows(const Network& network);
  RoadRows(const RoadRows&) = delete;
  RoadRows& operator=(const RoadRows&) = delete;

  std::size_t RowCount() const override { return ends_.size(); }
  std::size_t ColumnCount() const override { return 3; }
  // Rows are mostly read in order: the names of the rows a few ahead are asked for from memory, which
  // holds them in no order, and the length text is made once for each run of equal lengths.
  std::string Cell(std::size_t row, std::size_t column) const override;

 private:
  CityNames names_;
  LengthUnit unit_;
  PackedRoadEnds ends_;          // by row
  std::vector<LengthRun> runs_;  // by row
  mutable RunAtPosition runAt_{runs_};
  mutable std::size_t textRun_ = SIZE_MAX;  // the run whose length text is text_
  mutable std::string text_;
};

}  // namespace velmar
