// Reading a road network from a spreadsheet's CSV edge list.
#pragma once

#include <string>
#include <string_view>

#include "network/import/imported_graph.h"

namespace velmar {

// RFC 4180 records (fields quoted with '"' may hold commas, line ends and doubled quotes). The header names
// the columns "from", "to" and "length" (in any case, in any order, among others), and optionally
// "from_lat", "from_lon", "to_lat", "to_lon" in degrees; each record after it is a road from its "from"
// city to its "to" city, its length in metres (rounded to whole ones). A city's place is the last one a
// record gives it; an empty coordinate gives none. Blank lines are skipped. Throws platform::FileError
// naming the file and the line of the first fault.
ImportedGraph ReadCsvNetwork(std::string_view text, const std::string& path);

}  // namespace velmar
