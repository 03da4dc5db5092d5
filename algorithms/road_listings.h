// List Roads: every road by increasing length, or the start city's road list.
#pragma once

#include "algorithms/command_host.h"

namespace velmar {

// List Roads > All: every road once, from its first-named city, shortest first, drained from the road heap.
void ListRoadsAll(CommandHost& host);
// List Roads > From Start City: the start city, then each entry of its road list.
void ListRoadsFromStartCity(CommandHost& host);
void ListCityRoads(CommandHost& host, const City& city);

}  // namespace velmar
