// Reading a road network of another program's format: the file read, the reader its format needs called.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "network/import/import_options.h"
#include "network/import/imported_graph.h"
#include "network/import/network_format.h"

namespace velmar {

// Told the bytes read so far and the total; returning false cancels.
using ImportProgress = std::function<bool(std::uint64_t bytesRead, std::uint64_t totalBytes)>;

// The file's first bytes, for DetectNetworkFormat; empty when it cannot be opened as a regular file (the
// reading proper then says why).
std::string ReadFileHead(const std::string& path);

// The network of the file at `path` in `format` (not kMileage); nothing when cancelled. Throws
// platform::FileError for a file that cannot be read or holds no network of its format, std::bad_alloc when
// memory runs out.
std::optional<ImportedNetwork> ImportNetwork(const std::string& path, NetworkFormat format,
                                             const ImportOptions& options, const ImportProgress& progress);

}  // namespace velmar
