// Dijkstra's result list derived from the run: for each listed city, the last settled first, a block of rows
// for the cities of its path from the start down, each with its distance from the start. Held as the
// parents, the distances and where each block ends, never as the rows' texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "algorithms/city_names.h"
#include "network/city.h"
#include "network/length_unit.h"
#include "platform/row_source.h"

namespace velmar {

class PathRows : public platform::RowSource {
 public:
  static constexpr std::uint32_t kNoParent = UINT32_MAX;

  // parent and distance by city id (kNoParent at the start and at every city off the paths); listed: the
  // cities whose paths are listed, by id, in the order they were settled.
  PathRows(const Network& network, std::vector<std::uint32_t> parent, std::vector<Distance> distance,
           std::span<const std::uint32_t> listed, LengthUnit unit);

  std::size_t RowCount() const override { return blockEnds_.empty() ? 0 : blockEnds_.back(); }
  std::size_t ColumnCount() const override { return 2; }
  std::string Cell(std::size_t row, std::size_t column) const override;

  // The city's parent (kNoParent where none) and distance as given; kNoParent and kUnreached past the last
  // city.
  std::uint32_t ParentOf(std::uint32_t city) const {
    return city < parent_.size() ? parent_[city] : kNoParent;
  }
  Distance DistanceOf(std::uint32_t city) const {
    return city < distance_.size() ? distance_[city] : kUnreached;
  }
  // The bytes the source holds, for the memory a long list takes.
  std::size_t HeldBytes() const;

 private:
  // The city of the row: the path of its block is walked once and kept, as rows are read in order.
  std::uint32_t CityOfRow(std::size_t row) const;

  CityNames names_;
  std::vector<std::uint32_t> parent_;
  std::vector<Distance> distance_;
  std::vector<std::uint32_t> blockCity_;  // the block's last city, top block first
  std::vector<std::uint64_t> blockEnds_;  // the row after each block
  LengthUnit unit_;

  mutable std::size_t cachedBlock_ = SIZE_MAX;
  mutable std::vector<std::uint32_t> cachedPath_;  // the cached block's cities from the start down
};

}  // namespace velmar
