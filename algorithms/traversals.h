// The step-by-step walks from the start city: depth-first preorder and postorder, breadth-first.
#pragma once

#include "algorithms/command_host.h"

namespace velmar {

void DepthFirstPreorder(CommandHost& host);
void DepthFirstPostorder(CommandHost& host);
void BreadthFirst(CommandHost& host);

}  // namespace velmar
