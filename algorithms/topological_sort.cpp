#include "algorithms/topological_sort.h"

#include <cstddef>
#include <string>
#include <vector>

namespace velmar {

void TopologicalSortRun::Run() {
  Sort(view_.LoadedNetwork());
}

void TopologicalSortRun::Sort(Network* network) {
  ready_.Clear();
  view_.ShowColumns(
      {{"Course", platform::Alignment::Left, 120}, {"Required for", platform::Alignment::Left, 120}});
  if (network == nullptr) return;

  // Each city's in-degree along the forward entries.
  const std::vector<City*>& cities = network->Cities();
  inDegree_.assign(network->CityCount(), 0);
  for (const City* city : cities) {
    for (const Road* road : city->roads) {
      if (road->forward) ++inDegree_[road->to->id];
    }
  }

  std::size_t notListed = 0;
  for (City* city : cities) {
    ++notListed;
    if (inDegree_[city->id] == 0) ready_.Push(city);
  }

  int row = 0;
  std::string requiredFor;
  while (!ready_.Empty()) {
    City* city = ready_.Pop();
    --notListed;
    view_.InsertRow(row, city->name);
    requiredFor.clear();
    for (const Road* road : city->roads) {
      if (!road->forward) continue;
      requiredFor += road->to->name;
      requiredFor += ", ";
      if (--inDegree_[road->to->id] == 0) ready_.Push(road->to);
    }
    view_.SetCell(row, 1, requiredFor);
    ++row;
  }

  if (notListed != 0) view_.Warn(kCycleFound);
}

}  // namespace velmar
