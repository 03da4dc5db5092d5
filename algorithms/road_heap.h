// The min-heap of roads by length that "List Roads > All" and Kruskal drain, with its exact tie order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "network/city.h"
#include "network/road.h"

namespace velmar {

// Slot 1 is the root and slot 0 the exchange slot. Equal lengths exchange while sifting, which fixes the
// order in which roads of equal length leave. Room for 1000 roads at first; it grows, so no road is ever
// refused.
class RoadHeap {
 public:
  RoadHeap();

  // The heap refers to the network's entry; it never copies or changes it.
  void InsertRoad(Road& road);
  // Only called while the heap holds a road.
  Road& RemoveShortestRoad();
  // Every forward entry of every city, in list order and then road-list order. `expected`: how many there
  // are likely to be (the network's road count), so that the heap is made that size at once instead of
  // doubling, which would hold the old array beside one twice its size.
  void CollectForwardRoads(const std::vector<City*>& cities, std::size_t expected = 0);

  bool Empty() const { return count_ == 0; }
  std::size_t Count() const { return count_; }
  void Clear() { count_ = 0; }

 private:
  void Exchange(std::size_t a, std::size_t b);
  void SiftUp();
  void SiftDown();

  struct Item {
    std::int32_t length;  // beside the entry, so sifting reads no entry
    Road* road;
  };
  std::vector<Item> items_;  // items_.size() - 1 is the capacity
  std::size_t count_ = 0;
};

}  // namespace velmar
