#include "algorithms/list_all_roads.h"

#include "algorithms/miles_text.h"

namespace velmar {

using platform::Alignment;

void ListAllRoadsRun::Run() {
  if (const Network* network = view_.LoadedNetwork())
    heap_.CollectForwardRoads(network->Cities(), network->RoadCount());

  view_.ShowColumns({{"Source", Alignment::Left, 90},
                     {"Destination", Alignment::Left, 90},
                     {"Mileage", Alignment::Right, 65}});
  int n = 0;
  heap_.TakeAllInOrder([&](const Road& road) {
    view_.InsertRow(n, road.From()->name);
    view_.SetCell(n, 1, road.to->name);
    view_.SetCell(n, 2, MilesText(road.length));
    ++n;
  });
}

}  // namespace velmar
