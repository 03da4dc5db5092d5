#include "algorithms/topological_sort.h"

#include <cstddef>
#include <string>
#include <vector>

namespace velmar {

void TopologicalSortRun::Run() {
  Network* network = view_.LoadedNetwork();
  if (network != nullptr) network->ClearVisited();
  Sort(network);
}

void TopologicalSortRun::Sort(Network* network) {
  ready_.Clear();
  view_.ShowColumns(
      {{"Course", platform::Alignment::Left, 120}, {"Required for", platform::Alignment::Left, 120}});
  if (network == nullptr) return;

  // Counted afresh from the forward entries: the reset after loading and the other commands reuse order.
  const std::vector<City*>& cities = network->Cities();
  for (City* city : cities) city->order = 0;
  for (const City* city : cities) {
    for (const Road* road : city->roads) {
      if (road->forward) ++road->to->order;
    }
  }

  std::size_t notListed = 0;
  for (City* city : cities) {
    ++notListed;
    if (city->order == 0) ready_.Push(city);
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
      if (--road->to->order == 0) ready_.Push(road->to);
    }
    view_.SetCell(row, 1, requiredFor);
    ++row;
  }

  if (notListed != 0) view_.Warn(kCycleFound);
}

}  // namespace velmar
