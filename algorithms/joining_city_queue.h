// Prim's queue: the city outside the tree with the shortest road to it, ties to the city nearer the head of
// the list, with where its road entries begin beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <queue>
#include <vector>

#include "network/city.h"
#include "network/road.h"

namespace velmar {

// Gives the city that a scan of the whole city list would choose, as NearestCityQueue does, for keys that
// are single road lengths. An entry knows its city by id and where the city's road entries begin, so that a
// run can ask for the city's entries at the same time as for its record, not once the record has come.
//
// Keys only go down. Offer a city each time its key is set or lowered; entries whose key is no longer the
// city's, or whose city has been visited since, are dropped when they come up.
class JoiningCityQueue {
 public:
  struct Entry {
    std::uint64_t rank;  // the key, then the city's place in the list
    const Road* roads;   // the first of the city's road entries
    std::uint32_t id;    // the city's id
    std::int32_t Key() const {
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(rank >> 32) ^ kSign);
    }
  };

  // The city's key is now key (work's key of the city, whose id is id).
  void Offer(const City& city, std::size_t id, std::int32_t key) {
    const std::uint64_t rank = std::uint64_t{static_cast<std::uint32_t>(key) ^ kSign} << 32 | city.index;
    entries_.push({rank, *city.roads.begin(), static_cast<std::uint32_t>(id)});
  }
  // The entry of the city to take now, left in the queue (entries that no longer stand are dropped on the
  // way); null when no city qualifies, by the keys and visited flags in work (answering VisitedAt(id) and
  // KeyAt(id)). Valid until the queue next changes.
  template <typename Work>
  const Entry* Nearest(const Work& work) {
    while (!entries_.empty()) {
      const Entry& top = entries_.top();
      if (!work.VisitedAt(top.id) && work.KeyAt(top.id) == top.Key()) return &top;
      entries_.pop();
    }
    return nullptr;
  }
  // Takes the entry Nearest gave.
  void Pop() { entries_.pop(); }

 private:
  // Flipping the sign bit orders 32-bit keys as unsigned numbers, below the index in one 64-bit rank.
  static constexpr std::uint32_t kSign = 0x80000000u;
  struct ComesLater {
    bool operator()(const Entry& a, const Entry& b) const { return a.rank > b.rank; }
  };
  std::priority_queue<Entry, std::vector<Entry>, ComesLater> entries_;
};

}  // namespace velmar
