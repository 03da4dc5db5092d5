#include "algorithms/topological_sort.h"

namespace velmar {

void TopologicalSortCommand(CommandHost& /*host*/) {}

}  // namespace velmar
