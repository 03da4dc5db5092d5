/*
 * Finds cities by binary search over list positions sorted by name. The constructor sorts the
 * positions and builds a tree of minima over them; a prefix search finds the block of matching
 * names, then asks the tree which comes first in the list. Only positions are kept, so lookups
 * need the list with its order and names unchanged.
 */
#include "network/sorted_names.h"

#include <algorithm>
#include <limits>

#include "network/city.h"
#include "network/parallel_for.h"

namespace velmar {
namespace {

constexpr std::uint32_t kNoPosition = std::numeric_limits<std::uint32_t>::max();

}  // namespace

SortedNames::SortedNames(const std::vector<City*>& list) : size_(list.size()) {
  positions_.resize(size_);
  for (std::size_t i = 0; i < size_; ++i) positions_[i] = static_cast<std::uint32_t>(i);
  // Byte order, as names compare; equal names (which a loaded network does not hold) by list position.
  ParallelSort(positions_, [&list](std::uint32_t a, std::uint32_t b) {
    const int order = std::string_view(list[a]->name).compare(list[b]->name);
    return order != 0 ? order < 0 : a < b;
  });
  least_.assign(2 * size_, kNoPosition);
  std::copy(positions_.begin(), positions_.end(), least_.begin() + static_cast<std::ptrdiff_t>(size_));
  // Runs downwards so that both children are filled before their parent; node 0 stays unused.
  for (std::size_t node = size_; node-- > 1;) least_[node] = std::min(least_[2 * node], least_[2 * node + 1]);
}

std::uint32_t SortedNames::LeastPosition(std::size_t begin, std::size_t end) const {
  std::uint32_t least = kNoPosition;
  // With size 5, [1, 4) becomes [6, 9): leaf 8 is taken, then node 3, which covers leaves 6 and 7.
  for (begin += size_, end += size_; begin < end; begin /= 2, end /= 2) {
    if (begin & 1) least = std::min(least, least_[begin++]);
    if (end & 1) least = std::min(least, least_[--end]);
  }
  return least;
}

City* SortedNames::NearestWithPrefix(const std::vector<City*>& list, std::string_view prefix) const {
  const auto nameAt = [&list](std::uint32_t position) { return std::string_view(list[position]->name); };
  // The names that begin with the prefix stand together, from the first name not below it.
  const auto first = std::partition_point(positions_.begin(), positions_.end(),
                                          [&](std::uint32_t p) { return nameAt(p) < prefix; });
  const auto end = std::partition_point(first, positions_.end(),
                                        [&](std::uint32_t p) { return nameAt(p).starts_with(prefix); });
  // An empty range would yield kNoPosition, which must not index the list.
  if (first == end) return nullptr;
  return list[LeastPosition(static_cast<std::size_t>(first - positions_.begin()),
                            static_cast<std::size_t>(end - positions_.begin()))];
}

City* SortedNames::Exact(const std::vector<City*>& list, std::string_view name) const {
  const auto first = std::partition_point(positions_.begin(), positions_.end(), [&](std::uint32_t p) {
    return std::string_view(list[p]->name) < name;
  });
  // The search stops at the first name not below this one, which may be a greater name.
  if (first == positions_.end() || list[*first]->name != name) return nullptr;
  return list[*first];
}

}  // namespace velmar
