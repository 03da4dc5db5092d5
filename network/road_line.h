// Splitting a mileage file line into its two city names and its length.
#pragma once

#include <cstdint>
#include <string_view>

namespace velmar {

class Network;

struct RoadLine {
  std::string_view firstName;
  std::string_view secondName;
  std::int32_t length = 0;
};

// Never fails: every line gives two names (possibly empty) and a length (0 when it holds no digits).
RoadLine SplitRoadLine(std::string_view line);

// False for a line of white space only (or none at all), which names no city and is skipped like an empty
// line; every other line describes a road.
bool HoldsRoad(std::string_view line);

// Adds the line's road to the network: a forward entry in the first city's list, a backward one in the
// second's.
void ParseRoadLine(std::string_view line, Network& network);

}  // namespace velmar
