// The min-heap of roads by length that "List Roads > All" and Kruskal drain, with its exact tie order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "network/city.h"
#include "network/road.h"

namespace velmar {

// Slot 1 is the root; slot 0 stays unused. Equal lengths exchange while sifting, which fixes the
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

  // Takes every road out, shortest first, as RemoveShortestRoad would one by one, and calls visit(road) for
  // each in that order. The heap sorts itself in place (each road taken goes to the slot it leaves free), and
  // while the roads are visited the entries and cities a few roads ahead are fetched into the cache: the
  // visits read them in no order of memory.
  template <typename Visit>
  void TakeAllInOrder(Visit&& visit);

  bool Empty() const { return count_ == 0; }
  std::size_t Count() const { return count_; }
  void Clear() { count_ = 0; }

 private:
  void SiftUp();
  void SiftDown();
  static void Prefetch(const void* at) { __builtin_prefetch(at); }

  struct Item {
    std::int32_t length;  // beside the entry, so sifting reads no entry
    Road* road;
  };
  std::vector<Item> items_;  // items_.size() - 1 is the capacity
  std::size_t count_ = 0;
};

template <typename Visit>
void RoadHeap::TakeAllInOrder(Visit&& visit) {
  const std::size_t total = count_;
  while (count_ > 0) {
    const Item shortest = items_[1];
    items_[1] = items_[count_];
    items_[count_] = shortest;  // the slot the heap no longer uses
    --count_;
    SiftDown();
  }
  // items_[total] left first, items_[1] last. Each road reads its entry, its twin and both cities: fetched
  // in stages, so that each stage finds the one before in the cache.
  constexpr std::size_t kAhead = 24;
  for (std::size_t k = total; k >= 1; --k) {
    if (k > kAhead) Prefetch(items_[k - kAhead].road);
    if (k > kAhead / 2) {
      const Road* road = items_[k - kAhead / 2].road;
      Prefetch(&road->Twin());
      Prefetch(road->to);
    }
    if (k > kAhead / 4) Prefetch(items_[k - kAhead / 4].road->From());
    visit(*items_[k].road);
  }
}

}  // namespace velmar
