/*
 * Chooses the reader for a format, has it fill an ImportedGraph and passes that to
 * BuildImportedNetwork. DIMACS and CSV are read whole into memory first, while GraphML and
 * OpenStreetMap readers take the path and read for themselves. An empty result from a reading step
 * is passed up as a cancelled import, and faults travel as exceptions.
 */
#include "network/import/import_network.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "network/import/csv_reader.h"
#include "network/import/dimacs_reader.h"
#include "network/import/graphml_reader.h"
#include "network/import/osm_reader.h"
#include "platform/file_error.h"
#include "platform/text_file_reader.h"

namespace velmar {
namespace {

constexpr std::size_t kHeadBytes = 4096;

// The whole file, or nothing when cancelled; `before` and `total` place it in the progress.
std::optional<std::string> ReadText(const std::string& path, const ImportProgress& progress,
                                    std::uint64_t before, std::uint64_t total) {
  platform::TextFileReader reader(path);
  if (progress) {
    // A `total` of 0 stands for this file's own size, which suits formats made of a single file.
    reader.OnPiece(
        [&](std::uint64_t bytes) { return progress(before + bytes, total ? total : reader.Size()); });
  }
  std::string text;
  if (!reader.ReadAll(text)) return std::nullopt;
  return text;
}

// A file that cannot be opened counts as 0 bytes, the same as an empty one. That is what makes the
// DIMACS coordinates file optional.
std::uint64_t SizeOf(const std::string& path) {
  try {
    return platform::TextFileReader(path).Size();
  } catch (const platform::FileError&) {
    return 0;
  }
}

}  // namespace

std::string ReadFileHead(const std::string& path) {
  // Not blocking on a pipe, and reading nothing but a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  std::string head;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    head.resize(kHeadBytes);
    std::size_t got = 0;
    // One read may return less than was asked for, so it is repeated until the head is full, the
    // file ends or a read fails; what came before a failure is kept.
    while (got < head.size()) {
      const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    // Cuts the unread rest: a file of 300 bytes gives a head of 300, not 4096.
    head.resize(got);
  }
  ::close(fd);
  return head;
}

std::optional<ImportedNetwork> ImportNetwork(const std::string& path, NetworkFormat format,
                                             const ImportOptions& options, const ImportProgress& progress) {
  switch (format) {
    case NetworkFormat::kDimacs: {
      const std::string coordinatesPath = DimacsCoordinatesPathFor(path);
      const std::uint64_t coordinatesSize = SizeOf(coordinatesPath);
      // Both sizes are added up beforehand so that progress runs once through the two files: with
      // 600 and 400 bytes, the coordinates start at 600 of 1000.
      const std::uint64_t total = SizeOf(path) + coordinatesSize;
      std::optional<std::string> text = ReadText(path, progress, 0, total);
      if (!text) return std::nullopt;
      // Taken now because the text is released before the coordinates are read, which keeps the
      // two texts from being in memory together.
      const std::uint64_t graphBytes = text->size();
      ImportedGraph graph = ReadDimacsGraph(*text, path);
      *text = std::string();
      if (coordinatesSize > 0) {
        const std::optional<std::string> coordinates = ReadText(coordinatesPath, progress, graphBytes, total);
        if (!coordinates) return std::nullopt;
        ReadDimacsCoordinates(*coordinates, coordinatesPath, graph);
      }
      return BuildImportedNetwork(std::move(graph));
    }
    case NetworkFormat::kCsv: {
      const std::optional<std::string> text = ReadText(path, progress, 0, 0);
      if (!text) return std::nullopt;
      return BuildImportedNetwork(ReadCsvNetwork(*text, path));
    }
    case NetworkFormat::kGraphMl: {
      std::optional<ImportedGraph> graph = ReadGraphMlFile(path, progress);
      if (!graph) return std::nullopt;
      return BuildImportedNetwork(std::move(*graph));
    }
    case NetworkFormat::kOsmXml:
    case NetworkFormat::kOsmPbf:
    case NetworkFormat::kOsmBzip2:
    case NetworkFormat::kOsmGzip: {
      std::optional<ImportedGraph> graph = ReadOsmFile(path, format, options.roads, progress);
      if (!graph) return std::nullopt;
      return BuildImportedNetwork(std::move(*graph));
    }
    // There is no reader for this format here, and the result looks the same as a cancelled
    // import, so callers have to handle kMileage themselves.
    case NetworkFormat::kMileage:
      break;
  }
  return std::nullopt;
}

}  // namespace velmar
