/*
 * Pops entries until one's city is unvisited and still has the entry's key; null once none remain.
 */
#include "algorithms/nearest_city_queue.h"

namespace velmar {

City* NearestCityQueue::TakeNearest(const CityWork& work) {
  while (!candidates_.empty()) {
    const Candidate top = candidates_.top();
    candidates_.pop();
    if (!work.Visited(*top.city) && work.Key(*top.city) == top.key) return top.city;
  }
  return nullptr;
}

}  // namespace velmar
