#include "network/network_loader.h"

#include <new>
#include <optional>
#include <stdexcept>

#include "network/coordinates_file.h"
#include "network/import/import_network.h"
#include "network/line_ends.h"
#include "network/load_ticker.h"
#include "network/road_network_builder.h"
#include "platform/text_file_reader.h"

namespace velmar {
namespace {

// The coordinates file's size if it is a regular file that is there, for the progress total; 0 otherwise.
std::uint64_t CoordinatesSize(const std::string& path) {
  try {
    return platform::TextFileReader(path).Size();
  } catch (const platform::FileError&) {
    return 0;
  }
}

LoadResult Cancelled() {
  LoadResult result;
  result.outcome = LoadOutcome::kCancelled;
  return result;
}

LoadResult Failed(platform::FileError error) {
  LoadResult result;
  result.outcome = LoadOutcome::kFailed;
  result.error = std::move(error);
  return result;
}

LoadResult Load(const std::string& mileagePath, const LoadProgress& report, std::string& reading) {
  LoadResult result;
  const std::string coordinatesPath = CoordinatesPathFor(mileagePath);

  std::unique_ptr<Network> network;
  std::optional<LoadTicker> ticker;
  std::uint64_t coordinatesSize = 0;
  {
    platform::TextFileReader mileage(mileagePath);
    // Each file is read, then built into the network or placed, each taking about as long as the reading;
    // a last share is left to what the caller does with the network.
    const std::uint64_t mileageSize = mileage.Size();
    coordinatesSize = CoordinatesSize(coordinatesPath);
    const std::uint64_t total = 2 * (mileageSize + coordinatesSize);
    ticker.emplace(report, total + total / 8);
    ticker->Stage(mileageSize);
    mileage.OnPiece([&](std::uint64_t bytesRead) { return ticker->TellWithin(bytesRead); });
    std::string text;
    if (!mileage.ReadAll(text)) return Cancelled();
    MendLineEnds(text);
    network = BuildRoadNetwork(std::move(text), *ticker);
    ticker->Stage(2 * coordinatesSize);  // read and placed together
  }
  if (network->CityCount() > 0) result.network = std::move(network);

  std::unique_ptr<platform::TextFileReader> coordinates;
  try {
    coordinates = std::make_unique<platform::TextFileReader>(coordinatesPath);
  } catch (const platform::FileError& error) {
    // No coordinates file, or none that can be read as one: the network is complete, no city is placed. A
    // missing file or a device is as expected; any other reason is told.
    if (error.kind() != platform::FileErrorKind::NotFound &&
        error.kind() != platform::FileErrorKind::NotRegularFile)
      result.coordinatesError = error;
  }
  if (coordinates) {
    reading = coordinatesPath;
    result.coordinatesRead = true;
    coordinates->OnPiece([&](std::uint64_t bytesRead) { return ticker->TellWithin(2 * bytesRead); });
    if (result.network) {
      // Placed a piece at a time as it is read: the whole text would sit beside the network.
      if (!PlaceCitiesFromFile(*coordinates, *result.network, result.box, result.citiesPlaced))
        return Cancelled();
    } else {
      std::string text;
      if (!coordinates->ReadAll(text)) return Cancelled();
    }
    coordinates.reset();
  }

  if (result.network) result.network->ResetMarks();
  ticker->Stage(0);
  result.outcome = LoadOutcome::kLoaded;
  return result;
}

LoadResult Import(const std::string& path, NetworkFormat format, const ImportOptions& options,
                  const LoadProgress& report) {
  std::optional<ImportedNetwork> imported = ImportNetwork(path, format, options, report);
  if (!imported) return Cancelled();
  LoadResult result;
  result.outcome = LoadOutcome::kLoaded;
  result.network = std::move(imported->network);
  result.coordinatesRead = imported->coordinatesRead;
  result.box = imported->box;
  result.citiesPlaced = imported->citiesPlaced;
  if (result.network) result.network->ResetMarks();
  return result;
}

}  // namespace

LoadResult LoadNetwork(const std::string& path, const ImportOptions& options, const LoadProgress& progress) {
  const NetworkFormat format = DetectNetworkFormat(path, ReadFileHead(path));
  if (!IsImported(format)) return LoadNetwork(path, progress);
  try {
    return Import(path, format, options, progress);
  } catch (const platform::FileError& error) {
    return Failed(error);
  } catch (const std::bad_alloc&) {
    return Failed(platform::FileError(platform::FileErrorKind::OutOfMemory, path));
  } catch (const std::length_error&) {
    return Failed(platform::FileError(platform::FileErrorKind::OutOfMemory, path));
  }
}

LoadResult LoadNetwork(const std::string& mileagePath, const LoadProgress& progress) {
  // The file being read when memory ran out; by the time a handler runs, what was read is released.
  std::string reading = mileagePath;
  try {
    return Load(mileagePath, progress, reading);
  } catch (const LoadStopped&) {
    return Cancelled();
  } catch (const platform::FileError& error) {
    return Failed(error);
  } catch (const std::bad_alloc&) {
    return Failed(platform::FileError(platform::FileErrorKind::OutOfMemory, reading));
  } catch (const std::length_error&) {  // a line longer than a string can hold
    return Failed(platform::FileError(platform::FileErrorKind::OutOfMemory, reading));
  }
}

}  // namespace velmar
