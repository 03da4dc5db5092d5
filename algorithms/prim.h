// Prim's minimum spanning tree of the start city's part, one joining city per step.
#pragma once

#include "algorithms/command_host.h"

namespace velmar {

void Prim(CommandHost& host);

}  // namespace velmar
