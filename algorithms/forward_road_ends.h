// Every road of a network once, by its forward entry, as the road heap numbers them: the cities in list
// order, each city's forward entries in road-list order.
#pragma once

#include <cstdint>
#include <vector>

#include "network/network.h"

namespace velmar {

struct ForwardEnds {
  std::uint32_t from;  // the city whose road list holds the entry: the road's first-named city
  std::uint32_t to;
};

// Each road's length, road k at place k.
std::vector<std::int32_t> ForwardRoadLengths(const Network& network);

// Each road's two city ids, placed by order: order[p] is the number of the road that goes to place p (each
// number once). The order is taken over and let go once each road's place is known from it, so that the
// order goes before the ends are made.
std::vector<ForwardEnds> ForwardEndsInOrder(const Network& network, std::vector<std::uint32_t> order);

}  // namespace velmar
