#include "algorithms/prim.h"

#include <string>

#include "algorithms/miles_text.h"
#include "algorithms/nearest_city_queue.h"

namespace velmar {

using platform::Alignment;

void BuildPrimTree(CommandHost& host, Network& network, City& start) {
  network.Cities();  // brings every city's index, the queue's tie-breaker, up to date
  NearestCityQueue nearest;

  start.visited = 1;
  // Road lists run shortest first, so only a strictly shorter road replaces a key: of parallel roads the
  // first shortest one stands. A road from the start to itself keys nothing.
  for (Road* road : start.roads) {
    City& to = *road->to;
    if (&to == &start || road->length >= to.key) continue;
    to.key = road->length;
    to.parent = &start;
    nearest.Offer(to);
  }

  host.ClearResultList();
  host.InsertResultColumn(0, "From", Alignment::Left, 90);
  host.InsertResultColumn(1, "To", Alignment::Left, 95);
  host.InsertResultColumn(2, "Length", Alignment::Right, 60);

  int row = 0;
  while (City* city = nearest.TakeNearest()) {
    city->visited = 1;
    City& parent = *city->parent;
    bool reported = false;
    for (Road* road : city->roads) {
      City& to = *road->to;
      // The first entry to the parent is the shortest road between the two, the one that gave the key;
      // parallel entries after it give no further row.
      if (!reported && &to == &parent) {
        reported = true;
        const std::string length = MilesText(road->length);
        host.InsertResultRow(row, city->name);
        host.SetResultCell(row, 1, parent.name);
        host.SetResultCell(row, 2, length);
        Network::MarkTreeRoad(*city, parent);
        host.InvalidateMap();
        if (!host.WaitForContinue("Adding " + city->name + " to " + parent.name + " -- " + length)) return;
        ++row;
      }
      if (road->length < to.key && !to.visited) {
        to.key = road->length;
        to.parent = city;
        nearest.Offer(to);
      }
    }
  }
  host.InvalidateMap();
}

void Prim(CommandHost& host) {
  Network* network = host.LoadedNetwork();
  if (network) network->ResetMarks();
  City* start = host.LookUpStartCity();
  if (start == nullptr) {
    host.ShowWarning(kNoSuchCity);
    return;
  }
  BuildPrimTree(host, *network, *start);
}

}  // namespace velmar
