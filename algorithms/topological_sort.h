// The topological sort of the cities along the roads' forward direction.
#pragma once

#include "algorithms/command_host.h"

namespace velmar {

void TopologicalSortCommand(CommandHost& host);

}  // namespace velmar
