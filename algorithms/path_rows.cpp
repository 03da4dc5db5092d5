#include "algorithms/path_rows.h"

#include <algorithm>
#include <utility>

#include "algorithms/length_text.h"

namespace velmar {

PathRows::PathRows(const Network& network, std::vector<std::uint32_t> parent, std::vector<Distance> distance,
                   std::span<const std::uint32_t> listed, LengthUnit unit)
    : parent_(std::move(parent)), distance_(std::move(distance)), unit_(unit) {
  // The cities above a listed one on its path, counted once each: a chain walked up to the first city whose
  // count is known. Bounded by the city count, so a parent chain that a fault had closed into a ring cannot
  // loop.
  // A single path (one destination) shares nothing: its length is that of its one chain, and the counts by
  // city, as large as the network, are not made.
  constexpr std::uint32_t kUnknown = UINT32_MAX;
  std::vector<std::uint32_t> above;
  if (listed.size() > 1) above.assign(parent_.size(), kUnknown);
  const auto known = [&](std::uint32_t at) { return !above.empty() && above[at] != kUnknown; };
  std::vector<std::uint32_t> chain;
  std::vector<std::uint32_t> named;  // every city on a listed path, once
  std::uint32_t lastCount = 0;       // the cities above the last listed one on its path
  for (const std::uint32_t city : listed) {
    chain.clear();
    std::uint32_t at = city;
    while (at < parent_.size() && !known(at) && chain.size() < parent_.size()) {
      chain.push_back(at);
      at = parent_[at];
    }
    std::uint32_t count = at < parent_.size() && known(at) ? above[at] + 1 : 0;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      if (!above.empty()) above[*it] = count;
      lastCount = count++;
    }
    named.insert(named.end(), chain.begin(), chain.end());
  }
  // A path to one destination names a few cities of a network that may hold millions: only theirs are kept.
  if (named.size() < network.CityCount() / 8) {
    std::sort(named.begin(), named.end());
    names_ = CityNames(network, std::move(named));
  } else {
    named = std::vector<std::uint32_t>();  // "= {}" would keep its memory
    names_ = CityNames(network);
  }
  blockCity_.assign(listed.rbegin(), listed.rend());
  blockEnds_.reserve(blockCity_.size());
  std::uint64_t end = 0;
  for (const std::uint32_t city : blockCity_) {
    end += std::uint64_t{above.empty() ? lastCount : above[city]} + 1;
    blockEnds_.push_back(end);
  }
}

std::uint32_t PathRows::CityOfRow(std::size_t row) const {
  const std::size_t block =
      cachedBlock_ < blockEnds_.size() && row < blockEnds_[cachedBlock_] &&
              row >= (cachedBlock_ == 0 ? 0 : blockEnds_[cachedBlock_ - 1])
          ? cachedBlock_
          : static_cast<std::size_t>(std::upper_bound(blockEnds_.begin(), blockEnds_.end(), row) -
                                     blockEnds_.begin());
  if (block != cachedBlock_) {
    cachedPath_.clear();
    const std::size_t size =
        static_cast<std::size_t>(blockEnds_[block] - (block == 0 ? 0 : blockEnds_[block - 1]));
    for (std::uint32_t at = blockCity_[block]; at < parent_.size() && cachedPath_.size() < size;
         at = parent_[at])
      cachedPath_.push_back(at);
    std::reverse(cachedPath_.begin(), cachedPath_.end());
    cachedBlock_ = block;
  }
  const std::size_t within = static_cast<std::size_t>(row - (block == 0 ? 0 : blockEnds_[block - 1]));
  return within < cachedPath_.size() ? cachedPath_[within] : kNoParent;
}

std::string PathRows::Cell(std::size_t row, std::size_t column) const {
  if (row >= RowCount() || column >= ColumnCount()) return {};
  const std::uint32_t city = CityOfRow(row);
  if (city >= distance_.size()) return {};
  return column == 0 ? std::string(names_.Name(city)) : LengthText(distance_[city], unit_);
}

std::size_t PathRows::HeldBytes() const {
  return parent_.capacity() * sizeof(std::uint32_t) + distance_.capacity() * sizeof(Distance) +
         blockCity_.capacity() * sizeof(std::uint32_t) + blockEnds_.capacity() * sizeof(std::uint64_t);
}

}  // namespace velmar
