#include "algorithms/articulation_points.h"

namespace velmar {

void ArticulationPoints(CommandHost& /*host*/) {}

}  // namespace velmar
