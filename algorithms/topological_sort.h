// The topological sort of the cities along the roads' forward direction.
#pragma once

#include "algorithms/command_host.h"

namespace velmar {

// The menu command: clears the visited marks and sorts; the other marks and the map stay as they were.
void TopologicalSortCommand(CommandHost& host);

// Lists every city before the cities its forward roads lead to, with those cities, and reports a cycle when
// some cities cannot be listed. A null network gives the columns only. Leaves each city's remaining in-degree
// in its order.
void TopologicalSort(CommandHost& host, Network* network);

}  // namespace velmar
