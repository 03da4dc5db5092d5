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
  Road& RemoveShortestRoad() { return *roads_[RemoveShortestNumber()]; }
  // The same, as the road's number: its place in the order the roads were inserted in since the heap was
  // last empty (the first is 0).
  std::uint32_t RemoveShortestNumber();
  // The number RemoveShortestNumber would give now; only called while the heap holds a road.
  std::uint32_t PeekShortestNumber() const { return items_[1].number; }
  Road& RoadNumbered(std::uint32_t number) const { return *roads_[number]; }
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

  // Takes every road out, shortest first, as RemoveShortestRoad would one by one, sorting the heap in place;
  // returns how many there were. Until the next insertion TakenNumber(k) is then the number of the k-th road
  // taken (the first is 0), so that a caller can fetch what it needs of the roads a few ahead.
  std::size_t TakeAll();
  std::uint32_t TakenNumber(std::size_t k) const { return items_[taken_ - k].number; }

  bool Empty() const { return count_ == 0; }
  std::size_t Count() const { return count_; }
  // Drops every road; numbers count from 0 again.
  void Clear() {
    count_ = 0;
    roads_.clear();
  }

 private:
  void SiftUp();
  void SiftDown();
  static void Prefetch(const void* at) { __builtin_prefetch(at); }

  // Eight bytes, so that sifting moves half the memory an entry's address would: the number finds it.
  struct Item {
    std::int32_t length;  // beside the number, so sifting reads no entry
    std::uint32_t number;
  };
  std::vector<Item> items_;   // items_.size() - 1 is the capacity
  std::vector<Road*> roads_;  // by number
  std::size_t count_ = 0;
  std::size_t taken_ = 0;  // the roads the last TakeAll took, items_[taken_] the first of them
};

template <typename Visit>
void RoadHeap::TakeAllInOrder(Visit&& visit) {
  const std::size_t total = TakeAll();
  // The entries in the order they left, items_[total] first: read from the numbers in one pass, whose reads
  // do not wait for one another. Then each road reads its entry, its twin and both cities: fetched in
  // stages, so that each stage finds the one before in the cache.
  std::vector<Road*> order(total);
  for (std::size_t k = 0; k < total; ++k) order[k] = roads_[items_[total - k].number];
  roads_ = std::vector<Road*>();  // not `= {}`, which keeps the memory
  constexpr std::size_t kAhead = 24;
  for (std::size_t k = 0; k < total; ++k) {
    if (k + kAhead < total) Prefetch(order[k + kAhead]);
    if (k + kAhead / 2 < total) {
      const Road* road = order[k + kAhead / 2];
      Prefetch(&road->Twin());
      Prefetch(road->to);
    }
    if (k + kAhead / 4 < total) Prefetch(order[k + kAhead / 4]->From());
    visit(*order[k]);
  }
}

}  // namespace velmar
