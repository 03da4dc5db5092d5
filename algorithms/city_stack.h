// The stack of cities that the topological sort keeps its ready cities on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "network/city.h"

namespace velmar {

// A ready city with the run of the sort's array that holds its forward far ends, so that taking it reads
// nothing of its own before its far ends.
struct ReadyCity {
  City* city;
  std::uint32_t firstTarget;
  std::uint32_t endTarget;
};

// Room for 1000 cities at first; it grows, so no city is ever refused.
class CityStack {
 public:
  CityStack() { items_.reserve(1000); }

  void Push(const ReadyCity& ready) { items_.push_back(ready); }
  // Only called on a non-empty stack.
  ReadyCity Pop() {
    const ReadyCity top = items_.back();
    items_.pop_back();
    return top;
  }
  bool Empty() const { return items_.empty(); }
  std::size_t Count() const { return items_.size(); }
  void Clear() { items_.clear(); }

 private:
  std::vector<ReadyCity> items_;
};

}  // namespace velmar
