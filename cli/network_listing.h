// The batch runner's "network" command: every city with its coordinates and its road list, one line each.
#pragma once

#include <iosfwd>

#include "network/network.h"

namespace velmar::cli {

// "#city<TAB>name<TAB>latitude<TAB>longitude" for each city in list order, each followed by
// "#road<TAB>from<TAB>to<TAB>length<TAB>forward|backward" for each entry of its road list. Nothing for no
// network.
void PrintNetwork(const Network* network, std::ostream& out);

}  // namespace velmar::cli
