// Reading a road network from an OpenStreetMap extract (XML, PBF, or XML compressed with bzip2 or gzip).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "network/import/import_options.h"
#include "network/import/imported_graph.h"
#include "network/import/network_format.h"

namespace velmar {

// Cities are the nodes where ways tagged highway (of `classes`) meet or end: a node two or more such ways
// pass (a way passing a node twice counts twice), and each way's first and last node. Roads are the
// stretches of a way between consecutive cities, their lengths the sums of their segments' great circles
// in whole metres; a road runs in its way's direction, against it for oneway=-1. A city is named by the
// names of its ways in the order the file gives them ("Market_St/7th_St"), or by its node id when no way of
// it has a name; names are made distinct with the node id (see MakeNamesDistinct). Throws
// platform::FileError naming the file and the line (XML) or block (PBF) of a fault, or the way naming a node
// the file lacks; returns nothing when `progress` cancels.
//
// Plain XML (OsmXmlFastReader) is read by a reader of its own, much faster than libosmium; anything else,
// and every fault of form, is read again with libosmium, which names the fault.
std::optional<ImportedGraph> ReadOsmFile(const std::string& path, NetworkFormat format, RoadClasses classes,
                                         const std::function<bool(std::uint64_t, std::uint64_t)>& progress);
// The same from bytes in memory (the tests and the fuzzer).
ImportedGraph ReadOsmBytes(const char* data, std::size_t size, NetworkFormat format, RoadClasses classes,
                           const std::string& path);
// The same read with libosmium alone: what the fast reader must agree with.
ImportedGraph ReadOsmBytesWithLibosmium(const char* data, std::size_t size, NetworkFormat format,
                                        RoadClasses classes, const std::string& path);

}  // namespace velmar
