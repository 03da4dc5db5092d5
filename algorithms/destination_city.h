// The destination-picker lookup of the searches that need one city to reach.
#pragma once

#include <string_view>

#include "algorithms/step_view.h"

namespace velmar {

inline constexpr std::string_view kNoSuchDestination = "NO SUCH DESTINATION IN LIST OF CITIES";
inline constexpr std::string_view kEveryCityText = "all cities";

// The city the destination picker names; null for "all cities" or a text that names no city.
inline City* LookUpDestinationCity(Network& network, const PickerTexts& texts) {
  return texts.destination == kEveryCityText ? nullptr : network.FindCity(texts.destination);
}

}  // namespace velmar
