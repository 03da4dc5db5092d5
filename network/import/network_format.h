// Which reader a road network file needs: told by its extension, and by its first bytes where the extension
// leaves it open.
#pragma once

#include <string_view>

namespace velmar {

enum class NetworkFormat {
  kMileage,   // the program's own, and every file nothing below recognises
  kOsmXml,    // OpenStreetMap XML
  kOsmPbf,    // OpenStreetMap protocol buffers
  kOsmBzip2,  // OpenStreetMap XML compressed with bzip2
  kOsmGzip,   // OpenStreetMap XML compressed with gzip
  kGraphMl,
  kDimacs,  // a shortest-path challenge ".gr" graph
  kCsv,
};

// `head`: the file's first bytes (a few kilobytes; fewer when the file is shorter). A ".aaa" file is always
// a mileage file. Otherwise the compressed and binary forms are known by their first bytes; ".osm",
// ".osm.pbf", ".pbf", ".osm.bz2", ".osm.gz", ".graphml", ".gr" and ".csv" name their format; any other file
// is OpenStreetMap or GraphML when its first element is <osm> or <graphml>, a graph when its first line
// that is no comment is "p sp ...", CSV when its first line names the columns from, to and length split by
// commas, and a mileage file otherwise.
NetworkFormat DetectNetworkFormat(std::string_view path, std::string_view head);

// Whether the format's lengths are metres and its texts say "m" (every format but the mileage file).
inline bool IsImported(NetworkFormat format) {
  return format != NetworkFormat::kMileage;
}

}  // namespace velmar
