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
    parent_.assign(count, nullptr);
    key_.assign(count, kUnreached);
    order_.assign(count, 1);
    level_.assign(count, -1);
    visited_.assign(count, 0);
  }
  // Lets go of every array.
  void Release() { *this = CityWork(); }

  City*& Parent(const City& city) { return parent_[city.id]; }
  City* Parent(const City& city) const { return parent_[city.id]; }
  Distance& Key(const City& city) { return key_[city.id]; }
  Distance Key(const City& city) const { return key_[city.id]; }
  std::int32_t& Order(const City& city) { return order_[city.id]; }
  std::int32_t Order(const City& city) const { return order_[city.id]; }
  // A walk's depth, or articulation's low value.
  std::int32_t& Level(const City& city) { return level_[city.id]; }
  std::int32_t Level(const City& city) const { return level_[city.id]; }
  bool Visited(const City& city) const { return visited_[city.id] != 0; }
  void Visit(const City& city) { visited_[city.id] = 1; }
  void ClearVisited() { visited_.assign(visited_.size(), 0); }
  // Asks for the city's visited flag, which a walk reads a little later.
  void PrefetchVisited(const City& city) const { __builtin_prefetch(&visited_[city.id]); }

 private:
  std::vector<City*> parent_;
  std::vector<Distance> key_;
  std::vector<std::int32_t> order_;
  std::vector<std::int32_t> level_;
  std::vector<std::uint8_t> visited_;
};

}  // namespace velmar
