#include "algorithms/shortest_paths.h"

namespace velmar {

void Dijkstra(CommandHost& /*host*/) {}

}  // namespace velmar
