// Every road of a network once, by its forward entry, as the road heap numbers them: the cities in list
// order, each city's forward entries in road-list order.
#pragma once

#include <cstdint>
#include <vector>

#include "algorithms/heap_leave_order.h"
#include "algorithms/packed_road_ends.h"
#include "network/network.h"

namespace velmar {

struct RoadEndsInLeaveOrder {
  PackedRoadEnds ends;          // by position in the order
  std::vector<LengthRun> runs;  // one for each length, shortest first
};

// Each road's two city ids in the order the road heap gives the roads up when given them all, numbered as
// above: the heap sifts the lengths with the ends riding along, so that no road number, no place of a road
// and no copy of the lengths is held beside them.
RoadEndsInLeaveOrder ForwardEndsInLeaveOrder(const Network& network);

}  // namespace velmar
