#include "algorithms/road_heap.h"

namespace velmar {

RoadHeap::RoadHeap() : items_(1001) {}

void RoadHeap::Exchange(std::size_t a, std::size_t b) {
  items_[0] = items_[a];
  items_[a] = items_[b];
  items_[b] = items_[0];
}

void RoadHeap::InsertRoad(Road& road) {
  if (count_ + 1 >= items_.size()) items_.resize(items_.size() * 2);
  items_[++count_] = {road.length, &road};
  SiftUp();
}

Road& RoadHeap::RemoveShortestRoad() {
  Road& shortest = *items_[1].road;
  items_[1] = items_[count_];
  --count_;
  SiftDown();
  return shortest;
}

void RoadHeap::CollectForwardRoads(const std::vector<City*>& cities, std::size_t expected) {
  if (count_ + expected + 1 > items_.size()) items_.resize(count_ + expected + 1);
  for (const City* city : cities) {
    for (Road* road : city->roads) {
      if (road->forward) InsertRoad(*road);
    }
  }
}

void RoadHeap::SiftUp() {
  std::size_t k = count_;
  while (k >= 2) {
    const std::size_t p = k / 2;
    if (items_[p].length < items_[k].length) return;
    Exchange(p, k);
    k = p;
  }
}

void RoadHeap::SiftDown() {
  std::size_t k = 1;
  std::size_t c = 2;
  while (c <= count_) {
    if (c < count_ && items_[c + 1].length < items_[c].length) ++c;
    if (items_[k].length < items_[c].length) return;
    Exchange(k, c);
    k = c;
    c = 2 * c;
  }
}

}  // namespace velmar
