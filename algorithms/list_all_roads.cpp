#include "algorithms/list_all_roads.h"

#include <memory>

#include "algorithms/derived_rows.h"
#include "algorithms/road_rows.h"

namespace velmar {

using platform::Alignment;

void ListAllRoadsRun::Run() {
  const Network* network = view_.LoadedNetwork();
  view_.ShowColumns({{"Source", Alignment::Left, 90},
                     {"Destination", Alignment::Left, 90},
                     {"Mileage", Alignment::Right, 65}});
  if (network == nullptr) return;
  // The rows derived from the roads in the heap's order: a million-road list holds no row's text.
  ShowDerivedRows(view_, std::make_shared<RoadRows>(*network));
}

}  // namespace velmar
