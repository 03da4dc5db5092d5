// A long chain of cities built straight into a network, without writing and reading a mileage file.
#pragma once

#include <memory>
#include <string>

#include "network/network.h"
#include "network/road_network_builder.h"
#include "tests/core/network_text.h"

namespace velmar::testing {

// The network that opening ChainMileage(cities) gives: C000000 - C000001 - ... - C(n-1), each road 1 mile,
// each line put into the network as loading puts it, with the marks reset as after an Open.
inline std::unique_ptr<Network> ChainNetwork(int cities) {
  auto network = BuildRoadNetwork(ChainMileage(cities));
  network->ResetMarks();
  return network;
}

}  // namespace velmar::testing
