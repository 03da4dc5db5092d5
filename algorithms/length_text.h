// The length text of the result lists and pause messages: a whole number of the network's unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "network/length_unit.h"

namespace velmar {

// The word a length is given in: "miles" for a mileage file, "m" for an imported network.
inline std::string_view LengthUnitWord(LengthUnit unit) {
  return unit == LengthUnit::kMetres ? "m" : "miles";
}

// "%d miles" for a mileage file, "%d m" for an imported network.
inline std::string LengthText(std::int64_t length, LengthUnit unit) {
  return std::to_string(length) + ' ' + std::string(LengthUnitWord(unit));
}

}  // namespace velmar
