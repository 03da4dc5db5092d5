// Picks the city with the smallest key, ties to the city nearer the head of the list, without scanning the
// list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <queue>
#include <vector>

#include "algorithms/city_work.h"
#include "network/city.h"

namespace velmar {

// Gives the city that a scan of the whole city list would choose: among the cities not visited whose key is
// known, the one with the smallest key, and of equal keys the one with the smaller index (nearer the head). A
// scan per step would cost the square of the city count; this costs a logarithm per offer.
//
// Keys only go down. Offer a city each time its key is set or lowered; entries whose key is no longer the
// city's, or whose city has been visited since, are dropped when they come up.
class NearestCityQueue {
 public:
  // The city's key is now key (work's key of the city).
  void Offer(City& city, Distance key) { candidates_.push({key, city.index, city.id, &city}); }
  // Null when no city qualifies, by the keys and visited flags in work (a CityWork, or any state that answers
  // Visited(city) and Key(city) alike). The caller marks the city visited before asking again.
  template <typename Work>
  City* TakeNearest(const Work& work) {
    while (!candidates_.empty()) {
      const Candidate top = candidates_.top();
      candidates_.pop();
      if (Current(work, top)) return top.city;
    }
    return nullptr;
  }

 private:
  // The city's id beside it, so that an entry dropped is judged without reading the city's record.
  struct Candidate {
    Distance key;
    std::uint32_t index;
    std::uint32_t id;
    City* city;
  };
  // Whether the entry still stands; judged by id where work answers by id, so that a dropped entry costs no
  // read of its city's record.
  template <typename Work>
  static bool Current(const Work& work, const Candidate& entry) {
    if constexpr (requires { work.VisitedAt(entry.id); }) {
      return !work.VisitedAt(entry.id) && work.KeyAt(entry.id) == entry.key;
    } else {
      return !work.Visited(*entry.city) && work.Key(*entry.city) == entry.key;
    }
  }
  struct ComesLater {
    bool operator()(const Candidate& a, const Candidate& b) const {
      return a.key != b.key ? a.key > b.key : a.index > b.index;
    }
  };
  std::priority_queue<Candidate, std::vector<Candidate>, ComesLater> candidates_;
};

}  // namespace velmar
