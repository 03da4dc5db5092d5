// What a run keeps of each city while it works: its parent, key, number, depth or low value and whether it
// was visited, in arrays of the run's own indexed by the city's id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "network/city.h"
#include "network/network.h"

namespace velmar {

// Whether each city was visited, one byte a city: looked at for every road a run meets, so the array stays
// small enough to stay in the cache.
class VisitedCities {
 public:
  bool Visited(const City& city) const { return visited_[city.id] != 0; }
  void Visit(const City& city) { VisitAt(city.id); }
  void VisitAt(std::size_t cityId) { visited_[cityId] = 1; }
  // The same flag by the city's id, for a run that keeps ids beside its cities.
  bool VisitedAt(std::size_t cityId) const { return visited_[cityId] != 0; }
  void ClearVisited() { visited_.assign(visited_.size(), 0); }
  // Asks for the city's visited flag, which a walk reads a little later.
  void PrefetchVisited(const City& city) const { PrefetchVisitedAt(city.id); }
  void PrefetchVisitedAt(std::size_t cityId) const { __builtin_prefetch(&visited_[cityId]); }

 protected:
  // The network's cities, none visited; returns how many there are (none without a network).
  std::size_t ResetCities(Network* network) {
    network_ = network;
    const std::size_t count = network != nullptr ? network->CityCount() : 0;
    visited_.assign(count, 0);
    return count;
  }

  // A parent kept as the parent's id: half a pointer, so a million cities' values take 8 MB less.
  static constexpr std::uint32_t kNoParent = UINT32_MAX;
  // The parent's record; null for kNoParent.
  City* ParentById(std::uint32_t parent) const {
    return parent == kNoParent ? nullptr : network_->CityById(parent);
  }

 private:
  Network* network_ = nullptr;
  std::vector<std::uint8_t> visited_;
};

// A walk's values: each city's parent, number and depth (or articulation's low value).
// The network holds only what the map shows (colours and levels); a run's working values live here, so a run
// computes the same steps whatever marks the network shows while it runs, and the values go with the run.
class CityWork : public VisitedCities {
 public:
  // One entry per city of the network, each as a reset leaves it: no parent, number 1, no level, not
  // visited. No network: none.
  void Reset(Network* network) { slots_.assign(ResetCities(network), Slot{}); }
  // Lets go of every array.
  void Release() { *this = CityWork(); }

  // Null while the city has none.
  City* Parent(const City& city) const { return ParentById(slots_[city.id].parent); }
  void SetParent(const City& city, const City& parent) {
    slots_[city.id].parent = static_cast<std::uint32_t>(parent.id);
  }
  // Whether parent is the city's parent, without finding the parent's record.
  bool ParentIs(const City& city, const City& parent) const { return slots_[city.id].parent == parent.id; }
  std::int32_t& Order(const City& city) { return slots_[city.id].order; }
  std::int32_t Order(const City& city) const { return slots_[city.id].order; }
  // A walk's depth, or articulation's low value.
  std::int32_t& Level(const City& city) { return slots_[city.id].level; }
  std::int32_t Level(const City& city) const { return slots_[city.id].level; }
  // Asks for the city's other values.
  void PrefetchValues(const City& city) const { __builtin_prefetch(&slots_[city.id]); }

 private:
  // A city's values side by side, so that a step that reads or writes several of them waits for one cache
  // line, not one per array.
  struct Slot {
    std::uint32_t parent = kNoParent;
    std::int32_t order = 1;
    std::int32_t level = -1;
  };
  std::vector<Slot> slots_;
};

// A depth-first numbering's values in one slot a city, read by id: the city's number (0 while it has none, so
// the slot also tells whether the city was reached), a value of the walk's own (its depth, or articulation's
// low value) and its parent, where a walk may keep other values of an open visit until the visit ends.
class NumberedCities {
 public:
  // One slot per city of the network, none numbered. No network: none.
  void Reset(Network* network) {
    network_ = network;
    slots_.assign(network != nullptr ? network->CityCount() : 0, Slot{});
  }

  bool NumberedAt(std::size_t cityId) const { return slots_[cityId].order != 0; }
  std::int32_t& OrderAt(std::size_t cityId) { return slots_[cityId].order; }
  std::int32_t OrderAt(std::size_t cityId) const { return slots_[cityId].order; }
  std::int32_t& LevelAt(std::size_t cityId) { return slots_[cityId].level; }
  std::int32_t LevelAt(std::size_t cityId) const { return slots_[cityId].level; }
  std::uint32_t& ParentIdAt(std::size_t cityId) { return slots_[cityId].parent; }
  std::uint32_t ParentIdAt(std::size_t cityId) const { return slots_[cityId].parent; }
  // The parent's record, once the walk has written the parent; null while it has none.
  const City* Parent(const City& city) const {
    const std::uint32_t parent = slots_[city.id].parent;
    return parent == kNoParent ? nullptr : network_->CityById(parent);
  }
  // Asks for the city's values, which the walk reads a little later.
  void PrefetchAt(std::size_t cityId) const { __builtin_prefetch(&slots_[cityId]); }

 private:
  static constexpr std::uint32_t kNoParent = UINT32_MAX;
  struct Slot {
    std::uint32_t parent = kNoParent;
    std::int32_t order = 0;
    std::int32_t level = -1;
  };
  Network* network_ = nullptr;
  std::vector<Slot> slots_;
};

// A tree grown by road lengths: each city's key (the shortest known road to it from the tree) and parent.
class CityKeys : public VisitedCities {
 public:
  // One entry per city of the network, each as a reset leaves it: no parent, no key, not visited. No network:
  // none.
  void Reset(Network* network) { slots_.assign(ResetCities(network), Slot{}); }
  // Lets go of every array.
  void Release() { *this = CityKeys(); }

  // Null while the city has none.
  City* Parent(const City& city) const { return ParentById(slots_[city.id].parent); }
  // kUnreached while no road to the city is known.
  Distance Key(const City& city) const { return KeyAt(city.id); }
  Distance KeyAt(std::size_t cityId) const {
    const Slot& slot = slots_[cityId];
    return slot.parent == kNoParent ? kUnreached : slot.key;
  }
  // The city's key is now the length of a road to it from parent.
  void SetKey(const City& city, std::int32_t length, const City& parent) {
    SetKeyAt(city.id, length, parent.id);
  }
  // The same by the cities' ids, for a run that keeps ids beside its cities.
  void SetKeyAt(std::size_t cityId, std::int32_t length, std::size_t parentId) {
    slots_[cityId] = {length, static_cast<std::uint32_t>(parentId)};
  }
  // Asks for the city's key and visited flag, which the run reads a little later.
  void PrefetchKeyAt(std::size_t cityId) const {
    __builtin_prefetch(&slots_[cityId]);
    PrefetchVisitedAt(cityId);
  }

  // A city's key and parent as they stood, for putting back what a stopped step should not have changed.
  struct Slot {
    std::int32_t key = 0;
    std::uint32_t parent = kNoParent;
  };
  Slot SlotAt(std::size_t cityId) const { return slots_[cityId]; }
  void RestoreAt(std::size_t cityId, Slot slot) { slots_[cityId] = slot; }

 private:
  // A key is one road's length, so it fits the road's own 32 bits; a city without a parent has no key.
  // Key and parent share a cache line: a lowered key writes both.
  std::vector<Slot> slots_;
};

}  // namespace velmar
