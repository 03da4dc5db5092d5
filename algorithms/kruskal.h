// Kruskal's minimum spanning forest, one accepted road per step.
#pragma once

#include "algorithms/command_host.h"

namespace velmar {

void Kruskal(CommandHost& host);

}  // namespace velmar
