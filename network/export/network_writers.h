// Writing a network for another program or another machine: GraphML, or a mileage file with its coordinates.
#pragma once

#include <string>

#include "network/network.h"

namespace velmar {

// The whole network as GraphML that Open reads back as it was: the cities in an order that gives the same
// city list, their names as they are, their coordinates (when `placed`), every road in its forward direction
// with its length, and the unit. Each file replaces the old one only once it is whole. Throws
// platform::FileError when the file cannot be written, or when a name is no text GraphML can hold (bytes
// that are not UTF-8, control characters): the message names the city.
void WriteGraphMl(const Network& network, bool placed, const std::string& path);

// A mileage file at `path` (a road per line, its forward direction first, lengths in whole miles: metres
// are rounded to the nearest mile) and, when `placed`, the coordinates file beside it (CoordinatesPathFor),
// in hundred-thousandths of a degree. Throws platform::FileError as above; the coordinates file is
// replaced first, so that a failure leaves the old mileage file and no half-written one.
void WriteMileageFiles(const Network& network, bool placed, const std::string& path);

}  // namespace velmar
