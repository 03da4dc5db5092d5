// The stack of cities that the topological sort keeps its ready cities on.
#pragma once

#include <cstddef>
#include <vector>

#include "network/city.h"

namespace velmar {

// Room for 1000 cities at first; it grows, so no city is ever refused.
class CityStack {
 public:
  CityStack() { items_.reserve(1000); }

  void Push(City* city) { items_.push_back(city); }
  // Only called on a non-empty stack.
  City* Pop() {
    City* top = items_.back();
    items_.pop_back();
    return top;
  }
  bool Empty() const { return items_.empty(); }
  std::size_t Count() const { return items_.size(); }
  void Clear() { items_.clear(); }

 private:
  std::vector<City*> items_;
};

}  // namespace velmar
