// The cities whose removal splits the start city's part of the network.
#pragma once

#include "algorithms/command_host.h"

namespace velmar {

void ArticulationPoints(CommandHost& host);

}  // namespace velmar
