#include "algorithms/road_heap.h"

namespace velmar {

RoadHeap::RoadHeap() : items_(1001) {}

void RoadHeap::InsertRoad(Road& road) {
  if (count_ + 1 >= items_.size()) items_.resize(items_.size() * 2);
  if (count_ == 0) roads_.clear();  // the first road inserted into an empty heap is number 0
  items_[++count_] = {road.length, static_cast<std::uint32_t>(roads_.size())};
  roads_.push_back(&road);
  SiftUp();
}

std::uint32_t RoadHeap::RemoveShortestNumber() {
  const std::uint32_t shortest = items_[1].number;
  items_[1] = items_[count_];
  --count_;
  SiftDown();
  return shortest;
}

std::size_t RoadHeap::TakeAll() {
  taken_ = count_;
  while (count_ > 0) {
    const Item shortest = items_[1];
    items_[1] = items_[count_];
    items_[count_] = shortest;  // the slot the heap no longer uses
    --count_;
    SiftDown();
  }
  return taken_;
}

void RoadHeap::CollectForwardRoads(const std::vector<City*>& cities, std::size_t expected) {
  if (count_ + expected + 1 > items_.size()) items_.resize(count_ + expected + 1);
  if (count_ == 0) roads_.clear();
  roads_.reserve(roads_.size() + expected);
  for (const City* city : cities) {
    for (Road* road : city->roads) {
      if (road->forward) InsertRoad(*road);
    }
  }
}

// Both sifts move the one road along its path and write it once where it stops: the same places as
// exchanging it with each parent or child on the way, an equal one included.
void RoadHeap::SiftUp() {
  const Item rising = items_[count_];
  std::size_t k = count_;
  while (k >= 2) {
    const std::size_t p = k / 2;
    if (items_[p].length < rising.length) break;
    items_[k] = items_[p];
    k = p;
  }
  items_[k] = rising;
}

void RoadHeap::SiftDown() {
  const Item sinking = items_[1];
  std::size_t k = 1;
  std::size_t c = 2;
  while (c <= count_) {
    if (c < count_ && items_[c + 1].length < items_[c].length) ++c;
    if (sinking.length < items_[c].length) break;
    items_[k] = items_[c];
    k = c;
    c = 2 * c;
  }
  items_[k] = sinking;
}

}  // namespace velmar
