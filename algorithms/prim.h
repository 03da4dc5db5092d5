// Prim's minimum spanning tree of the start city's part, one joining city per step.
#pragma once

#include "algorithms/command_host.h"

namespace velmar {

void Prim(CommandHost& host);

// Grows the tree from the start city on freshly reset marks: each step the city outside the tree with the
// shortest known road to it (ties to the city nearer the head of the list) joins, as a row, a highlight and a
// pause.
void BuildPrimTree(CommandHost& host, Network& network, City& start);

}  // namespace velmar
