// One entry of a city's road list: one direction of a road of the mileage file.
#pragma once

#include <cstdint>

#include "network/color.h"

namespace velmar {

struct City;

struct Road {
  City* from = nullptr;  // the city whose road list holds this entry
  City* to = nullptr;    // the city at the other end
  std::int32_t length = 0;
  bool forward = false;  // true for the entry of the city the mileage file named first
  Color color = kGreen;
};

}  // namespace velmar
