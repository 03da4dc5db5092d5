// Dijkstra's shortest paths from the start city to the destination or to every city.
#pragma once

#include "algorithms/command_host.h"

namespace velmar {

// The menu command: resets the marks, reads the pickers and lists the path to the destination, or to every
// city when the destination picker reads "all cities" or names no city.
void Dijkstra(CommandHost& host);

// Settles every city the start reaches, nearest first, and lists the path to the destination (to every
// settled city but the start when destination is null), highlighting its roads. Expects freshly reset marks.
void FindShortestPaths(CommandHost& host, Network& network, City& start, City* destination);

}  // namespace velmar
