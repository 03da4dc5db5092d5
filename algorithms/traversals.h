// The step-by-step walks from the start city: depth-first preorder and postorder, breadth-first.
#pragma once

#include "algorithms/command_host.h"

namespace velmar {

void DepthFirstPreorder(CommandHost& host);
void DepthFirstPostorder(CommandHost& host);
void BreadthFirst(CommandHost& host);

// The walks from a start city on freshly reset marks. Each reported city gets a row, its tree road
// highlighted, a repaint request and a pause; a pause the user ends by choosing another command stops the
// walk there. The depth-first walks keep their own stack of pending road lists, so no chain of cities is too
// long for them.
void VisitPreorder(CommandHost& host, City& start);
void VisitPostorder(CommandHost& host, City& start);
void TraverseBreadthFirst(CommandHost& host, City& start);

}  // namespace velmar
