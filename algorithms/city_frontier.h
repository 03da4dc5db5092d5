// The cities a search has reached and not yet settled, nearest first, held by id in the search's own arrays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <queue>
#include <vector>

#include "network/city.h"

namespace velmar {

// Smallest priority first; of equal priorities the smaller tie, then the city nearer the head of the list.
// Keys only go down: offer a city each time its key falls; an entry whose key is no longer the city's, or
// whose city has settled since, is the caller's to skip when it comes up.
class CityFrontier {
 public:
  struct Entry {
    Distance priority;
    Distance tie;
    std::uint32_t index;  // place in the city list
    std::uint32_t id;     // Network::CityId
  };

  void Offer(const Entry& entry) { entries_.push(entry); }
  bool Empty() const { return entries_.empty(); }
  const Entry& Top() const { return entries_.top(); }
  void Pop() { entries_.pop(); }
  std::size_t Size() const { return entries_.size(); }
  void Clear() { entries_ = {}; }

 private:
  struct ComesLater {
    bool operator()(const Entry& a, const Entry& b) const {
      if (a.priority != b.priority) return a.priority > b.priority;
      if (a.tie != b.tie) return a.tie > b.tie;
      return a.index > b.index;
    }
  };
  std::priority_queue<Entry, std::vector<Entry>, ComesLater> entries_;
};

}  // namespace velmar
