// One entry of a city's road list: one direction of a road of the mileage file.
#pragma once

#include <cstddef>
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
  // The road's number in file order (the first road line is 0), shared by its two entries.
  std::size_t id = 0;
};

}  // namespace velmar
