#include "algorithms/topological_sort.h"

#include <cstddef>
#include <string>
#include <vector>

#include "algorithms/city_stack.h"

namespace velmar {

void TopologicalSortCommand(CommandHost& host) {
  Network* network = host.LoadedNetwork();
  if (network != nullptr) network->ClearVisited();
  TopologicalSort(host, network);
}

void TopologicalSort(CommandHost& host, Network* network) {
  CityStack& ready = host.Stack();
  ready.Clear();
  host.ClearResultList();
  host.InsertResultColumn(0, "Course", platform::Alignment::Left, 120);
  host.InsertResultColumn(1, "Required for", platform::Alignment::Left, 120);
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
    if (city->order == 0) ready.Push(city);
  }

  int row = 0;
  std::string requiredFor;
  while (!ready.Empty()) {
    City* city = ready.Pop();
    --notListed;
    host.InsertResultRow(row, city->name);
    requiredFor.clear();
    for (const Road* road : city->roads) {
      if (!road->forward) continue;
      requiredFor += road->to->name;
      requiredFor += ", ";
      if (--road->to->order == 0) ready.Push(road->to);
    }
    host.SetResultCell(row, 1, requiredFor);
    ++row;
  }

  if (notListed != 0) host.ShowWarning(kCycleFound);
}

}  // namespace velmar
