// The two pickers' entries of a loaded network, sorted once by the cities' places and made on demand.
#pragma once

#include <memory>

#include "network/network.h"
#include "platform/entry_list.h"

namespace velmar {

struct CityPickerLists {
  // "name latitude longitude" for every city.
  std::shared_ptr<const platform::EntryList> start;
  // "all cities" and every city's name.
  std::shared_ptr<const platform::EntryList> destination;
};

// The entries in the order that adding them one by one in list order to sorted pickers gives (case-blind
// alphabetical, equal entries in list order, "all cities" before any entry equal to it). The lists read the
// network's names and positions when asked, and keep it alive while they do.
CityPickerLists MakeCityPickerLists(std::shared_ptr<const Network> network);

}  // namespace velmar
