// The stack of cities that the topological sort keeps its ready cities on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmar {

// City ids; room for 1000 at first; it grows, so no city is ever refused.
class CityStack {
 public:
  CityStack() { items_.reserve(1000); }

  void Push(std::uint32_t city) { items_.push_back(city); }
  // Only called on a non-empty stack.
  std::uint32_t Pop() {
    const std::uint32_t top = items_.back();
    items_.pop_back();
    return top;
  }
  // The city `depth` places below the top (0: the top), depth below Count().
  std::uint32_t Below(std::size_t depth) const { return items_[items_.size() - 1 - depth]; }
  bool Empty() const { return items_.empty(); }
  std::size_t Count() const { return items_.size(); }
  void Clear() { items_.clear(); }

 private:
  std::vector<std::uint32_t> items_;
};

}  // namespace velmar
