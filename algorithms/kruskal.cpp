#include "algorithms/kruskal.h"

#include <string>
#include <vector>

#include "algorithms/length_text.h"

namespace velmar {
namespace {

using platform::Alignment;

City* RootOf(const CityWork& trees, City* city) {
  while (trees.Parent(*city) != nullptr) city = trees.Parent(*city);
  return city;
}

void CompressPath(CityWork& trees, City* city, City* root) {
  while (city != root) {
    City* up = trees.Parent(*city);
    trees.Parent(*city) = root;
    city = up;
  }
}

}  // namespace

bool UnionRoadEnds(const Road& road, CityWork& trees) {
  City* r1 = RootOf(trees, road.From());
  City* r2 = RootOf(trees, road.to);
  CompressPath(trees, road.From(), r1);
  CompressPath(trees, road.to, r2);
  if (r1 == r2) return false;
  std::int32_t& w1 = trees.Order(*r1);
  std::int32_t& w2 = trees.Order(*r2);
  if (w2 > w1) {
    w2 = w1 + w2 + 1;
    trees.Parent(*r1) = r2;
  } else {
    w1 = w1 + w2 + 1;
    trees.Parent(*r2) = r1;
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
  trees_.Reset(network);
  heap_.CollectForwardRoads(network ? network->Cities() : noCities, network ? network->RoadCount() : 0);

  view_.ShowColumns(
      {{"From", Alignment::Left, 90}, {"To", Alignment::Left, 95}, {"Length", Alignment::Right, 60}});

  const LengthUnit unit = network ? network->Unit() : LengthUnit::kMiles;
  for (int row = 0; !heap_.Empty();) {
    Road& road = heap_.RemoveShortestRoad();
    if (!UnionRoadEnds(road, trees_)) continue;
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
