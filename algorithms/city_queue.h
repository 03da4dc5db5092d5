// The circular queue of cities that the breadth-first walk keeps its pending cities in.
#pragma once

#include <cstddef>
#include <vector>

#include "network/city.h"

namespace velmar {

// 1001 slots at first, one always empty; when full it grows, so no city is ever refused. Each city is queued
// with the entry the walk reached it by, for marking its tree road when it is taken without a search.
class CityQueue {
 public:
  struct Queued {
    City* city = nullptr;
    Road* entry = nullptr;  // null for the start
  };

  CityQueue();

  void Enqueue(City* city, Road* entry);
  // Only called on a non-empty queue.
  Queued Dequeue();
  bool Empty() const { return head_ == tail_; }
  std::size_t Count() const { return (tail_ + items_.size() - head_) % items_.size(); }
  // The n-th queued city from the oldest (0: the one Dequeue gives next); null when fewer are queued.
  City* Ahead(std::size_t n) const {
    return n < Count() ? items_[(head_ + 1 + n) % items_.size()].city : nullptr;
  }
  // Drops every queued city; the next run starts where this one stopped, as after a run that drained it.
  void Clear() { head_ = tail_; }

 private:
  std::vector<Queued> items_;
  std::size_t head_ = 0;  // the slot before the oldest queued city
  std::size_t tail_ = 0;  // the slot of the newest queued city
};

}  // namespace velmar
