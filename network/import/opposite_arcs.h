// Arcs of a directed file made into roads: a pair of opposite arcs of the same length is one road.
#pragma once

#include <cstdint>
#include <vector>

#include "network/network.h"

namespace velmar {

// The roads of `arcs` (each from first to second), in the order of the arcs: an arc and an arc back of the
// same length, the first of each kind paired with the first of the other, make one road in the direction of
// the earlier of the two, at its place; every other arc is a road of its own (a loop always is).
std::vector<Network::RoadSpec> PairOppositeArcs(const std::vector<Network::RoadSpec>& arcs);
// By arc, 1 for the later arc of each such pair: the one PairOppositeArcs leaves out.
std::vector<std::uint8_t> DroppedOppositeArcs(const std::vector<Network::RoadSpec>& arcs);

}  // namespace velmar
