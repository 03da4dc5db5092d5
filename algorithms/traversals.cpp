#include "algorithms/traversals.h"

namespace velmar {

void DepthFirstPreorder(CommandHost& /*host*/) {}
void DepthFirstPostorder(CommandHost& /*host*/) {}
void BreadthFirst(CommandHost& /*host*/) {}

}  // namespace velmar
