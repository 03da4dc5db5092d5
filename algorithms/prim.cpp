#include "algorithms/prim.h"

namespace velmar {

void Prim(CommandHost& /*host*/) {}

}  // namespace velmar
