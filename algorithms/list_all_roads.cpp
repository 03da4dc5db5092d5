#include "algorithms/list_all_roads.h"

#include "algorithms/length_text.h"

namespace velmar {

using platform::Alignment;

void ListAllRoadsRun::Run() {
  const Network* network = view_.LoadedNetwork();
  if (network) heap_.CollectForwardRoads(network->Cities(), network->RoadCount());
  const LengthUnit unit = network ? network->Unit() : LengthUnit::kMiles;

  view_.ShowColumns({{"Source", Alignment::Left, 90},
                     {"Destination", Alignment::Left, 90},
                     {"Mileage", Alignment::Right, 65}});
  int n = 0;
  heap_.TakeAllInOrder([&](const Road& road) {
    view_.InsertRow(n, road.From()->name);
    view_.SetCell(n, 1, road.to->name);
    view_.SetCell(n, 2, LengthText(road.length, unit));
    ++n;
  });
}

}  // namespace velmar
