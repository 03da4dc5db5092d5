// Kruskal's minimum spanning forest, one accepted road per step.
#pragma once

#include "algorithms/command_host.h"

namespace velmar {

void Kruskal(CommandHost& host);

// Every road, shortest first, each one that joins two separate trees becoming a row, a highlight and a pause.
// network: null while none is loaded (the columns only). Its marks must be freshly reset.
void BuildKruskalTree(CommandHost& host, Network* network);
// The union-find step on the road's two cities: true when they lay in different trees, which it then joins.
// Paths are compressed on both sides; the heavier root wins, and on equal weights the root of the road's from
// city.
bool UnionRoadEnds(const Road& road);

}  // namespace velmar
