// Reading a shortest-path challenge graph: a ".gr" file of arcs and the ".co" file of coordinates beside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "network/import/imported_graph.h"

namespace velmar {

// "c" lines are comments; one "p sp N M" line comes before the arcs "a U V W" (nodes 1 to N, W a whole
// number). A pair of opposite arcs of the same weight is one road. Cities are named "N" and their number,
// written with as many digits as N has ("N007" of 100), so that no name begins another. Throws
// platform::FileError naming the file and the line of the first fault.
ImportedGraph ReadDimacsGraph(std::string_view text, const std::string& path);

// Places the graph's cities from a coordinates file ("v ID X Y", X the longitude and Y the latitude in
// millionths of a degree; "c" and "p" lines skipped). Throws platform::FileError as above.
void ReadDimacsCoordinates(std::string_view text, const std::string& path, ImportedGraph& graph);

// The coordinates file beside a graph: "roads.gr" gives "roads.co".
std::string DimacsCoordinatesPathFor(const std::string& graphPath);

}  // namespace velmar
