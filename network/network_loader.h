// Reading a mileage file and the coordinates file beside it into a new network, away from any window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "network/coordinates_line.h"
#include "network/import/import_options.h"
#include "network/network.h"
#include "platform/file_error.h"

namespace velmar {

// Told how far the whole load has got, done of total, after every piece read and every few thousand lines
// named or placed; returning false cancels the load, which then ends within a few thousand lines' work.
// Called on the thread that runs LoadNetwork. The last ninth of the total is left to the caller's work with
// the loaded network (the pickers' order): the load ends telling 8/9 of it.
using LoadProgress = std::function<bool(std::uint64_t bytesRead, std::uint64_t totalBytes)>;

enum class LoadOutcome { kLoaded, kCancelled, kFailed };

struct LoadResult {
  LoadOutcome outcome = LoadOutcome::kFailed;

  // kLoaded: the network, every mark reset; null when the mileage file holds no road.
  std::unique_ptr<Network> network;
  // kLoaded: whether a coordinates file was read. Only then do box and citiesPlaced describe it; otherwise
  // the map keeps the box it had.
  bool coordinatesRead = false;
  BoundingBox box = BoundingBox::Empty();
  bool citiesPlaced = false;  // some line of the coordinates file named a city
  // kLoaded: a coordinates file that is there but could not be opened (no permission, say): the network is
  // loaded without coordinates, as without the file, but the reason is worth telling.
  std::optional<platform::FileError> coordinatesError;

  // kFailed: why, with the file's path (the error box's text is error->what()).
  std::optional<platform::FileError> error;
};

// Reads the mileage file at mileagePath line by line (a line of white space only is skipped; a lone CR ends a
// line as LF does, and a UTF-8 byte-order mark at the start of either file is skipped) and then the
// coordinates file that CoordinatesPathFor names, if there is one that can be opened as a regular file; a
// missing, unopenable or special coordinates file leaves the cities without coordinates.
//
// Never throws for anything a file can hold: a file that cannot be opened or read, one that is not a regular
// file, and one too big for memory all end the load as kFailed; nothing is kept of a failed or cancelled
// load. Touches nothing shared, so several loads may run at once on different threads.
LoadResult LoadNetwork(const std::string& mileagePath, const LoadProgress& progress = {});
// The same for a file of any road network format (network/import/network_format.h tells which): a mileage
// file as above, another format through its reader, its coordinates from the file itself (or, for a graph,
// the ".co" file beside it), its lengths in metres. A file that holds no network of its format fails with
// a message naming the file and the place of the fault.
LoadResult LoadNetwork(const std::string& path, const ImportOptions& options, const LoadProgress& progress = {});

}  // namespace velmar
