// Placing the cities of a coordinates file as it is read, a piece at a time.
#pragma once

#include <cstddef>

#include "network/coordinates_line.h"
#include "network/network.h"
#include "platform/text_file_reader.h"

namespace velmar {

// What PlaceCities does with the rest of the file's text (a UTF-8 byte-order mark at its start dropped, its
// line ends mended), holding only about pieceBytes of it at a time: a line longer than that is held whole.
// Sets `placed` when some line named a city and widens `box`; false when the reading was stopped.
bool PlaceCitiesFromFile(platform::TextFileReader& file, Network& network, BoundingBox& box, bool& placed,
                         std::size_t pieceBytes = std::size_t{2} << 20,
                         std::size_t minimumPartBytes = std::size_t{1} << 16);

}  // namespace velmar
