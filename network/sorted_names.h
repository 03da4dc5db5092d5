// The cities of a loaded network sorted by name, for the city nearest the head of the list whose name begins
// with a given text: a range of the sorted names and the least list position in it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velmar {

struct City;

// Made once the list order is settled; it does not follow later changes of the list (building by hand keeps
// the prefix index instead). A few bytes a city, against the radix tree's node and label per name.
class SortedNames {
 public:
  // `list`: the cities in list order.
  explicit SortedNames(const std::vector<City*>& list);

  // The city nearest the head whose name begins with `prefix` (an empty prefix: every name); null if none.
  // `list`: the same list as made this.
  City* NearestWithPrefix(const std::vector<City*>& list, std::string_view prefix) const;
  // The city of exactly this name; null if none.
  City* Exact(const std::vector<City*>& list, std::string_view name) const;

 private:
  // The least list position in [begin, end) of the sorted order.
  std::uint32_t LeastPosition(std::size_t begin, std::size_t end) const;

  std::vector<std::uint32_t> positions_;  // list positions, in name order
  // A segment tree of minima over positions_: leaves at [size, 2 size), each inner node the least of its two.
  std::vector<std::uint32_t> least_;
  std::size_t size_ = 0;
};

}  // namespace velmar
