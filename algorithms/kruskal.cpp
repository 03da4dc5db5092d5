#include "algorithms/kruskal.h"

namespace velmar {

void Kruskal(CommandHost& /*host*/) {}

}  // namespace velmar
