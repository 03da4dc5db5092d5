#include "algorithms/kruskal.h"

#include <string>
#include <vector>

#include "algorithms/miles_text.h"
#include "algorithms/road_heap.h"

namespace velmar {
namespace {

using platform::Alignment;

City* RootOf(City* city) {
  while (city->parent != nullptr) city = city->parent;
  return city;
}

void CompressPath(City* city, City* root) {
  while (city != root) {
    City* up = city->parent;
    city->parent = root;
    city = up;
  }
}

}  // namespace

bool UnionRoadEnds(const Road& road) {
  City* r1 = RootOf(road.from);
  City* r2 = RootOf(road.to);
  CompressPath(road.from, r1);
  CompressPath(road.to, r2);
  if (r1 == r2) return false;
  if (r2->order > r1->order) {
    r2->order = r1->order + r2->order + 1;
    r1->parent = r2;
  } else {
    r1->order = r1->order + r2->order + 1;
    r2->parent = r1;
  }
  return true;
}

void BuildKruskalTree(CommandHost& host, Network* network) {
  RoadHeap& heap = host.Heap();
  const std::vector<City*> noCities;
  const std::vector<City*>& cities = network ? network->Cities() : noCities;
  heap.CollectForwardRoads(cities);

  host.ClearResultList();
  host.InsertResultColumn(0, "From", Alignment::Left, 90);
  host.InsertResultColumn(1, "To", Alignment::Left, 95);
  host.InsertResultColumn(2, "Length", Alignment::Right, 60);

  for (int row = 0; !heap.Empty();) {
    const Road road = heap.RemoveShortestRoad();
    if (!UnionRoadEnds(road)) continue;
    const std::string length = MilesText(road.length);
    host.InsertResultRow(row, road.from->name);
    host.SetResultCell(row, 1, road.to->name);
    host.SetResultCell(row, 2, length);
    std::string message = "Adding " + road.from->name + " to " + road.to->name + " -- " + length;
    Network::MarkTreeRoad(*road.from, *road.to);
    host.InvalidateMap();
    host.UpdateMapNow();  // the new road shows before the pause begins
    if (!host.WaitForContinue(std::move(message))) {
      heap.Clear();
      return;
    }
    ++row;
  }
  host.InvalidateMap();
}

void Kruskal(CommandHost& host) {
  Network* network = host.LoadedNetwork();
  if (network) network->ResetMarks();
  BuildKruskalTree(host, network);
}

}  // namespace velmar
