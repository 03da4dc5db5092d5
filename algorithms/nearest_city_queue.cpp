#include "algorithms/nearest_city_queue.h"

namespace velmar {

City* NearestCityQueue::TakeNearest() {
  while (!candidates_.empty()) {
    const Candidate top = candidates_.top();
    candidates_.pop();
    if (top.city->visited == 0 && top.city->key == top.key) return top.city;
  }
  return nullptr;
}

}  // namespace velmar
