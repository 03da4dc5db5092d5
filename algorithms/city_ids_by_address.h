// A city's id told by where its record lies, so that a run meeting a far city through a road entry finds the
// city's working values without first waiting for the far city's record to come from memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "network/chunked_array.h"
#include "network/city.h"
#include "network/network.h"

namespace velmar {

// A loaded network makes all its city records at once, in one block in id order; a network built one city at
// a time keeps them in separate chunks. Where every chunk follows the one before it, a record's distance from
// the first is its id; elsewhere the id is read from the record.
class CityIdsByAddress {
 public:
  explicit CityIdsByAddress(const Network& network) {
    const std::size_t count = network.CityCount();
    if (count == 0) return;
    first_ = Address(network.CityById(0));
    // A chunk's records lie side by side, so the first record of each chunk, and the last record, tell.
    for (std::size_t id = 0; id < count; id += ChunkedArray<City>::kChunk)
      if (Address(network.CityById(id)) != first_ + id * sizeof(City)) return;
    inBlock_ = Address(network.CityById(count - 1)) == first_ + (count - 1) * sizeof(City);
  }

  // The city's id (Network::CityId); the city is one of the network's.
  std::size_t IdOf(const City& city) const {
    return inBlock_ ? (Address(&city) - first_) / sizeof(City) : city.id;
  }
  // Whether ids are told without reading the records.
  bool InBlock() const { return inBlock_; }

 private:
  static std::uintptr_t Address(const City* city) { return reinterpret_cast<std::uintptr_t>(city); }

  std::uintptr_t first_ = 0;
  bool inBlock_ = false;
};

}  // namespace velmar
