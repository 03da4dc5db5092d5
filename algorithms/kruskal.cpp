#include "algorithms/kruskal.h"

#include <string>
#include <vector>

#include "algorithms/length_text.h"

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
  City* r1 = RootOf(road.From());
  City* r2 = RootOf(road.to);
  CompressPath(road.From(), r1);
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

void KruskalRun::Run() {
  Network* network = view_.LoadedNetwork();
  if (network) view_.ResetMarks();
  BuildTree(network);
}

void KruskalRun::BuildTree(Network* network) {
  const std::vector<City*> noCities;
  heap_.CollectForwardRoads(network ? network->Cities() : noCities, network ? network->RoadCount() : 0);

  view_.ShowColumns(
      {{"From", Alignment::Left, 90}, {"To", Alignment::Left, 95}, {"Length", Alignment::Right, 60}});

  const LengthUnit unit = network ? network->Unit() : LengthUnit::kMiles;
  for (int row = 0; !heap_.Empty();) {
    Road& road = heap_.RemoveShortestRoad();
    if (!UnionRoadEnds(road)) continue;
    const std::string length = LengthText(road.length, unit);
    view_.InsertRow(row, road.From()->name);
    view_.SetCell(row, 1, road.to->name);
    view_.SetCell(row, 2, length);
    std::string message = "Adding " + road.From()->name + " to " + road.to->name + " -- " + length;
    view_.MarkRoad(*road.From(), *road.to);
    view_.RequestRepaint();
    view_.RepaintNow();  // the new road shows before the pause begins
    view_.TakeCity(*road.to, road.From());
    if (!view_.Pause(std::move(message))) {
      heap_.Clear();
      return;
    }
    ++row;
  }
  view_.RequestRepaint();
}

}  // namespace velmar
