// What a run keeps of each city while it works: its parent, key, number, depth or low value and whether it
// was visited, in arrays of the run's own indexed by the city's id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "network/city.h"
#include "network/network.h"

namespace velmar {

// The network holds only what the map shows (colours and levels); a run's working values live here, so a run
// computes the same steps whatever marks the network shows while it runs, and the values go with the run.
class CityWork {
 public:
  // One entry per city of the network, each as a reset leaves it: no parent, no key, number 1, no level, not
  // visited. No network: none.
  void Reset(const Network* network) {
    const std::size_t count = network != nullptr ? network->CityCount() : 0;
    slots_.assign(count, Slot{});
    visited_.assign(count, 0);
  }
  // Lets go of every array.
  void Release() { *this = CityWork(); }

  City*& Parent(const City& city) { return slots_[city.id].parent; }
  City* Parent(const City& city) const { return slots_[city.id].parent; }
  Distance& Key(const City& city) { return slots_[city.id].key; }
  Distance Key(const City& city) const { return slots_[city.id].key; }
  std::int32_t& Order(const City& city) { return slots_[city.id].order; }
  std::int32_t Order(const City& city) const { return slots_[city.id].order; }
  // A walk's depth, or articulation's low value.
  std::int32_t& Level(const City& city) { return slots_[city.id].level; }
  std::int32_t Level(const City& city) const { return slots_[city.id].level; }
  bool Visited(const City& city) const { return visited_[city.id] != 0; }
  void Visit(const City& city) { visited_[city.id] = 1; }
  // The same flag and key by the city's id, for a run that keeps ids beside its cities.
  bool VisitedAt(std::size_t cityId) const { return visited_[cityId] != 0; }
  Distance KeyAt(std::size_t cityId) const { return slots_[cityId].key; }
  void ClearVisited() { visited_.assign(visited_.size(), 0); }
  // Asks for the city's visited flag, which a walk reads a little later.
  void PrefetchVisited(const City& city) const { __builtin_prefetch(&visited_[city.id]); }
  // Asks for the city's other values.
  void PrefetchValues(const City& city) const { __builtin_prefetch(&slots_[city.id]); }

 private:
  // A city's values side by side, so that a step that reads or writes several of them waits for one cache
  // line, not one per array. The visited flags, looked at for every road a walk meets, stay in an array of
  // their own that is small enough to stay in the cache.
  struct Slot {
    City* parent = nullptr;
    Distance key = kUnreached;
    std::int32_t order = 1;
    std::int32_t level = -1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint8_t> visited_;
};

}  // namespace velmar
