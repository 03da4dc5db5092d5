// The length text of the result lists and pause messages: a whole number of the network's unit.
#pragma once

#include <cstdint>
#include <string>

#include "network/length_unit.h"

namespace velmar {

// "%d miles" for a mileage file, "%d m" for an imported network.
inline std::string LengthText(std::int64_t length, LengthUnit unit) {
  return std::to_string(length) + (unit == LengthUnit::kMetres ? " m" : " miles");
}

}  // namespace velmar
