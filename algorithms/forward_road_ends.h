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

// Appends each road's two city ids to ends and its length to lengths, road k at place k.
void CollectForwardEnds(const Network& network, std::vector<ForwardEnds>& ends,
                        std::vector<std::int32_t>& lengths);

}  // namespace velmar
