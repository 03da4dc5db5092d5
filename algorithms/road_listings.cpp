#include "algorithms/road_listings.h"

namespace velmar {

void ListRoadsAll(CommandHost& /*host*/) {}
void ListRoadsFromStartCity(CommandHost& /*host*/) {}
void ListCityRoads(CommandHost& /*host*/, const City& /*city*/) {}

}  // namespace velmar
