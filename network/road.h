// One entry of a city's road list: one direction of a road of the mileage file.
#pragma once

#include <cstdint>

#include "network/color.h"
#include "platform/huge_pages.h"

namespace velmar {

struct City;

// Entries live in one array, each city's run sorted; the two entries of a road know each other, so the city
// an entry leaves from and its highlight need no search. Never copy an entry out of that array: the copy
// would not find its twin.
struct Road {
  City* to = nullptr;  // the city at the other end
  std::int32_t length = 0;
  Color color = kGreen;
  std::int32_t twinOffset = 0;    // the other entry of the road, counted in entries from this one
  std::uint32_t id : 31 = 0;      // the road's number: the place of its line among the mileage file's roads
  std::uint32_t forward : 1 = 0;  // 1 for the entry of the city the mileage file named first

  Road() = default;
  Road(const Road&) = delete;
  Road& operator=(const Road&) = delete;
  Road(Road&&) = default;
  Road& operator=(Road&&) = default;

  Road& Twin() { return *(this + twinOffset); }
  const Road& Twin() const { return *(this + twinOffset); }
  // The city whose road list holds this entry.
  City* From() const { return Twin().to; }
};

static_assert(sizeof(Road) == 24, "a road entry stays small: a million-city network has four million");

// The entries' array: sized without a pass of zeros, as the bulk load writes every field of every entry on
// all cores (a million-city network's 90 MB zeroed first, on one core, would only cost time).
using RoadEntryArray = platform::ZeroedVector<Road>;

}  // namespace velmar
