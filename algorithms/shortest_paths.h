// Dijkstra's shortest paths from the start city to the destination or to every city.
#pragma once

#include "algorithms/command_host.h"

namespace velmar {

void Dijkstra(CommandHost& host);

}  // namespace velmar
