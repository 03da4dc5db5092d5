#include "algorithms/city_queue.h"

namespace velmar {

CityQueue::CityQueue() : items_(1001) {}

void CityQueue::Enqueue(City* city, Road* entry) {
  if ((tail_ + 1) % items_.size() == head_) {
    // Full: unroll the ring into a larger one, oldest first, keeping the same head.
    std::vector<Queued> larger(items_.size() * 2);
    std::size_t n = 0;
    for (std::size_t i = head_; i != tail_;) {
      i = (i + 1) % items_.size();
      larger[(head_ + 1 + n++) % larger.size()] = items_[i];
    }
    tail_ = (head_ + n) % larger.size();
    items_ = std::move(larger);
  }
  tail_ = (tail_ + 1) % items_.size();
  items_[tail_] = {city, entry};
}

CityQueue::Queued CityQueue::Dequeue() {
  head_ = (head_ + 1) % items_.size();
  return items_[head_];
}

}  // namespace velmar
