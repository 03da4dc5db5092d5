// The length text of the result lists and pause messages: a whole number of miles.
#pragma once

#include <cstdint>
#include <string>

namespace velmar {

// "%d miles"
inline std::string MilesText(std::int64_t length) {
  return std::to_string(length) + " miles";
}

}  // namespace velmar
