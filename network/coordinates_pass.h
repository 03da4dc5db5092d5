// Placing the cities of a whole coordinates file at once, on all cores.
#pragma once

#include <cstddef>
#include <string_view>

#include "network/coordinates_line.h"
#include "network/network.h"

namespace velmar {

// What calling PlaceCity for every line of `text` in order would do: each city named by several lines keeps
// the last one's position, every line that names a city widens the box. Lines are split as the mileage
// file's are, empty ones included. Returns whether some line named a city.
bool PlaceCities(std::string_view text, Network& network, BoundingBox& box);
// The same with the text split into parts of at least minimumPartBytes, as tests split small files.
bool PlaceCities(std::string_view text, Network& network, BoundingBox& box, std::size_t minimumPartBytes);

}  // namespace velmar
