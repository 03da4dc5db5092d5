/*
 * Fills the host's result list in two ways: with the whole network's roads, drained from the
 * host's heap, or with one city's road list in its stored order. Both clear the list and put in
 * the columns before the first row, and insert a row with its first cell before setting the
 * others.
 */
#include "algorithms/road_listings.h"

#include "algorithms/miles_text.h"
#include "algorithms/road_heap.h"

namespace velmar {

using platform::Alignment;

void ListRoadsAll(CommandHost& host) {
  RoadHeap& heap = host.Heap();
  if (const Network* network = host.LoadedNetwork()) heap.CollectForwardRoads(network->Cities());

  host.ClearResultList();
  host.InsertResultColumn(0, "Source", Alignment::Left, 90);
  host.InsertResultColumn(1, "Destination", Alignment::Left, 90);
  host.InsertResultColumn(2, "Mileage", Alignment::Right, 65);
  // Each removal takes the road out of the heap, so the loop ends with the heap empty and n
  // doubles as the row index.
  for (int n = 0; !heap.Empty(); ++n) {
    const Road road = heap.RemoveShortestRoad();
    host.InsertResultRow(n, road.from->name);
    host.SetResultCell(n, 1, road.to->name);
    host.SetResultCell(n, 2, MilesText(road.length));
  }
}

void ListRoadsFromStartCity(CommandHost& host) {
  const City* city = host.LookUpStartCity();
  if (city == nullptr) {
    host.ShowWarning(kNoSuchCity);
    return;
  }
  ListCityRoads(host, *city);
}

void ListCityRoads(CommandHost& host, const City& city) {
  host.ClearResultList();
  host.InsertResultColumn(0, "Destination", Alignment::Left, 100);
  host.InsertResultColumn(1, "Mileage", Alignment::Right, 65);
  host.InsertResultColumn(2, "Direction", Alignment::Left, 65);
  host.InsertResultRow(0, city.name);
  host.SetResultCell(0, 1, "0");
  host.SetResultCell(0, 2, "Source");
  // Row 0 is the city itself, so a city with three roads fills rows 0 to 3.
  int row = 1;
  for (const Road* road : city.roads) {
    host.InsertResultRow(row, road->to->name);
    host.SetResultCell(row, 1, MilesText(road->length));
    host.SetResultCell(row, 2, road->forward ? "forward" : "backward");
    ++row;
  }
}

}  // namespace velmar
