// The beginning of the shortest-path searches: the marks reset and the pickers read into a start city and a
// destination.
#pragma once

#include <string_view>

#include "algorithms/start_city.h"
#include "algorithms/step_view.h"

namespace velmar {

inline constexpr std::string_view kNoSuchDestination = "NO SUCH DESTINATION IN LIST OF CITIES";
inline constexpr std::string_view kEveryCityText = "all cities";

// The city the destination picker names; null for "all cities" or a text that names no city.
inline City* LookUpDestinationCity(Network& network, const PickerTexts& texts) {
  return texts.destination == kEveryCityText ? nullptr : network.FindCity(texts.destination);
}

struct SearchEnds {
  Network* network = nullptr;  // null: the run warned and ends
  City* start = nullptr;
  City* destination = nullptr;  // null: every city (only where no destination is needed)
};

// Resets the marks and looks up the two cities, warning kNoSuchCity for no start and, when a destination is
// needed, kNoSuchDestination for none.
inline SearchEnds LookUpSearchEnds(StepView& view, bool destinationNeeded) {
  Network* network = view.LoadedNetwork();
  if (network) view.ResetMarks();
  City* start = LookUpStartCity(view);
  if (start == nullptr) {
    view.Warn(kNoSuchCity);
    return {};
  }
  City* destination = LookUpDestinationCity(*network, view.ReadPickers());
  if (destination == nullptr && destinationNeeded) {
    view.Warn(kNoSuchDestination);
    return {};
  }
  return {network, start, destination};
}

}  // namespace velmar
