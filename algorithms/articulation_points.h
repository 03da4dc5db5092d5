// The cities whose removal splits the start city's part of the network.
#pragma once

#include "algorithms/command_host.h"

namespace velmar {

// The menu command: numbers the start city's part depth-first, computes the low values and reports the
// articulation points, each section under its heading in a one-column list.
void ArticulationPoints(CommandHost& host);

// Depth-first numbering from the start, the start its own parent: order, parent, level (depth) and visited of
// every city reached, a "%d %s" row for each and the tree roads highlighted. Rows go from RowCounter() on.
void NumberDepthFirst(CommandHost& host, City& start);

// With visited cleared, walks the numbering's tree again and puts each city's low value in its level, with a
// row per city in the order its visit ends.
void ComputeLow(CommandHost& host, City& start);

// A row for each articulation point, in city-list order.
void ReportArticulationPoints(CommandHost& host, Network& network, const City& start);

}  // namespace velmar
