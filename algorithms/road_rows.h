// List Roads > All's result list derived from the run: a row for each road in the order the heap gave them,
// its first-named city, its other city and its length, held as two city ids and a length, never as texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "algorithms/city_names.h"
#include "network/length_unit.h"
#include "network/road.h"
#include "platform/row_source.h"

namespace velmar {

class RoadRows : public platform::RowSource {
 public:
  explicit RoadRows(const Network& network, std::size_t expectedRoads);
  // The road's row after the rows added so far.
  void Add(const Road& road);

  std::size_t RowCount() const override { return roads_.size(); }
  std::size_t ColumnCount() const override { return 3; }
  std::string Cell(std::size_t row, std::size_t column) const override;

 private:
  struct Listed {
    std::uint32_t from;
    std::uint32_t to;
    std::int32_t length;
  };
  CityNames names_;
  LengthUnit unit_;
  std::vector<Listed> roads_;
};

}  // namespace velmar
