// Reading a road network from GraphML, as graph libraries and editors write it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "network/import/imported_graph.h"

namespace velmar {

// Nodes become cities, named by their "name" data or else their id, placed by "y"/"x" or "lat"/"lon" data
// (degrees) where they have both. Edges become roads from source to target, their length the "length" data
// (else "weight") in metres, rounded to whole ones; an edge without one is as long as the great circle
// between its placed ends, or 1 m. In a directed graph an edge and an edge back of the same length are one
// road (a street both ways), as in a shortest-path challenge graph; parallel edges stay parallel roads. A
// graph's "length_unit" data of "miles" keeps the lengths as miles. A graph whose
// "names_and_edges_as_written" data is "true" (Save Network As writes it) keeps its names as they are and
// pairs no edges. Throws platform::FileError naming the
// file and the line of the first fault (malformed XML, an edge naming a node the file lacks, a length that
// is not a number).
//
// Plain XML (SimpleXmlTokenizer) is read by a tokenizer of its own, much faster than expat; anything else,
// and every fault, is read again with expat, which names the fault.
ImportedGraph ReadGraphMl(std::string_view text, const std::string& path);
// The same from the file, read a piece at a time (the file is never held whole); nothing when `progress`
// cancels.
std::optional<ImportedGraph> ReadGraphMlFile(
    const std::string& path, const std::function<bool(std::uint64_t, std::uint64_t)>& progress);

// The same read with expat alone: what the fast tokenizer must agree with.
ImportedGraph ReadGraphMlWithExpat(std::string_view text, const std::string& path);

}  // namespace velmar
