// Writes one street grid in every form Open reads, for the load benchmark: OpenStreetMap XML and PBF, a
// shortest-path graph with its coordinates, and GraphML.
//
// Usage: generate_road_files SIDE OUTBASE
//   SIDE x SIDE intersections 100 m apart; the rows are streets "Row_<r>_Street", every third one one-way
//   (every ninth against its nodes), the columns "<c>th_Avenue"; every seventh block has a diagonal footway
//   through it. Writes OUTBASE.osm, OUTBASE.osm.pbf, OUTBASE.gr, OUTBASE.co and OUTBASE.graphml.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <osmium/builder/attr.hpp>
#include <osmium/io/any_output.hpp>
#include <osmium/memory/buffer.hpp>

namespace {

constexpr double kStep = 0.0009;  // degrees of latitude: about 100 m
// This near the equator a degree of longitude is almost as long as one of latitude (cos 10° is
// about 0.985), so equal steps in degrees give nearly square blocks.
constexpr double kBaseLatitude = 10.0;
constexpr double kBaseLongitude = 20.0;

struct Grid {
  long side;
  // Row by row from 1: with side 4, row 1 and column 2 give 7. Both writers use these ids, so a
  // node has the same number in every form.
  long Id(long r, long c) const { return r * side + c + 1; }
  double Latitude(long r) const { return kBaseLatitude + r * kStep; }
  double Longitude(long c) const { return kBaseLongitude + c * kStep; }
  // The last row and column start no block, yet they count in the numbering: with side 4 the
  // multiples of 7 are 0, 7 and 14, but 7 is in the last column and 14 in the last row, so only
  // block 0 gets a footway.
  bool Diagonal(long r, long c) const { return r + 1 < side && c + 1 < side && (r * side + c) % 7 == 0; }
};

// The writer takes the format, XML or PBF, from the path's suffix. Nodes go out before the ways
// that refer to them, the order usual in OSM files.
void WriteOsm(const Grid& g, const std::string& path) {
  using namespace osmium::builder::attr;  // NOLINT: the builder's attribute names
  osmium::io::Header header;
  header.set("generator", "velmar generate_road_files");
  osmium::io::Writer writer(path, header, osmium::io::overwrite::allow);
  osmium::memory::Buffer buffer(1 << 20, osmium::memory::Buffer::auto_grow::yes);
  // Hands the buffer over once it holds more than 16 MiB, which bounds the memory for a big grid.
  // A moved-from buffer can't be filled again, so a new one replaces it at once.
  const auto flush = [&] {
    if (buffer.committed() > (1 << 24)) {
      writer(std::move(buffer));
      buffer = osmium::memory::Buffer(1 << 20, osmium::memory::Buffer::auto_grow::yes);
    }
  };
  for (long r = 0; r < g.side; ++r) {
    for (long c = 0; c < g.side; ++c) {
      // Location takes the longitude first.
      osmium::builder::add_node(buffer, _id(g.Id(r, c)), _version(1),
                                _location(osmium::Location(g.Longitude(c), g.Latitude(r))));
      flush();
    }
  }
  // Runs on through all three loops, so that no two ways share an id.
  long way = 1;
  std::vector<osmium::object_id_type> refs(static_cast<std::size_t>(g.side));
  for (long r = 0; r < g.side; ++r) {
    for (long c = 0; c < g.side; ++c) refs[c] = g.Id(r, c);
    const std::string name = "Row " + std::to_string(r) + " Street";
    // Multiples of 9 are also multiples of 3, so they are tested first: rows 0 and 9 get "-1"
    // (one-way against the node order), 3 and 6 "yes", 1 and 2 "no".
    const char* oneway = r % 9 == 0 ? "-1" : r % 3 == 0 ? "yes" : "no";
    osmium::builder::add_way(buffer, _id(way++), _version(1), _nodes(refs), _tag("highway", "residential"),
                             _tag("name", name), _tag("oneway", oneway));
    flush();
  }
  for (long c = 0; c < g.side; ++c) {
    for (long r = 0; r < g.side; ++r) refs[r] = g.Id(r, c);
    const std::string name = std::to_string(c) + "th Avenue";
    osmium::builder::add_way(buffer, _id(way++), _version(1), _nodes(refs), _tag("highway", "tertiary"),
                             _tag("name", name));
    flush();
  }
  for (long r = 0; r < g.side; ++r) {
    for (long c = 0; c < g.side; ++c) {
      if (!g.Diagonal(r, c)) continue;
      osmium::builder::add_way(buffer, _id(way++), _version(1), _nodes({g.Id(r, c), g.Id(r + 1, c + 1)}),
                               _tag("highway", "footway"));
      flush();
    }
  }
  // The rest that never reached the flush limit. Closing explicitly lets a write error surface as
  // an exception, which the writer's destructor would swallow.
  writer(std::move(buffer));
  writer.close();
}

long Metres(double degrees) {
  return std::lround(degrees * 111195.08);
}

void WriteGraphFiles(const Grid& g, const std::string& base) {
  std::ofstream gr(base + ".gr");
  std::ofstream co(base + ".co");
  std::ofstream ml(base + ".graphml");
  const long across = Metres(kStep);
  // One step is 0.0009 × 111195.08, rounded to 100 m, so a diagonal is 141 m.
  const long diagonal = std::lround(std::sqrt(2.0) * across);
  gr << "c a street grid from generate_road_files\np sp " << g.side * g.side << " "
     << 4 * g.side * (g.side - 1) << "\n";
  co << "p aux sp co " << g.side * g.side << "\n";
  // The data elements below refer to these key ids, so the two must change together. Edges are
  // directed by default, hence a two-way street needs two.
  ml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<graphml "
        "xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
        "<key id=\"y\" for=\"node\" attr.name=\"y\"/><key id=\"x\" for=\"node\" attr.name=\"x\"/>"
        "<key id=\"l\" for=\"edge\" attr.name=\"length\"/>\n<graph edgedefault=\"directed\">\n";
  char line[160];
  for (long r = 0; r < g.side; ++r) {
    for (long c = 0; c < g.side; ++c) {
      const long id = g.Id(r, c);
      // Longitude before latitude, in millionths of a degree: node 1 is "v 1 20000000 10000000".
      co << "v " << id << " " << std::lround(g.Longitude(c) * 1e6) << " " << std::lround(g.Latitude(r) * 1e6)
         << "\n";
      std::snprintf(line, sizeof line,
                    "<node id=\"%ld\"><data key=\"y\">%.7f</data><data key=\"x\">%.7f</data></node>\n", id,
                    g.Latitude(r), g.Longitude(c));
      ml << line;
    }
  }
  // Writes each arc to both files, so that they hold the same graph; `both` adds the way back.
  const auto arc = [&](long from, long to, long length, bool both) {
    gr << "a " << from << " " << to << " " << length << "\n";
    ml << "<edge source=\"" << from << "\" target=\"" << to << "\"><data key=\"l\">" << length
       << "</data></edge>\n";
    if (!both) return;
    gr << "a " << to << " " << from << " " << length << "\n";
    ml << "<edge source=\"" << to << "\" target=\"" << from << "\"><data key=\"l\">" << length
       << "</data></edge>\n";
  };
  // Each intersection links only to the next column, the next row and the far corner of its block,
  // so no piece of street is written twice.
  for (long r = 0; r < g.side; ++r) {
    for (long c = 0; c < g.side; ++c) {
      if (c + 1 < g.side) arc(g.Id(r, c), g.Id(r, c + 1), across, r % 3 != 0);
      if (r + 1 < g.side) arc(g.Id(r, c), g.Id(r + 1, c), across, true);
      if (g.Diagonal(r, c)) arc(g.Id(r, c), g.Id(r + 1, c + 1), diagonal, true);
    }
  }
  ml << "</graph>\n</graphml>\n";
}

}  // namespace

int main(int argc, char** argv) {
  // The count is tested first, so argv[1] exists when it is read; text that is no number gives 0
  // and is refused too.
  if (argc != 3 || std::atol(argv[1]) < 2) {
    std::fprintf(stderr, "usage: generate_road_files SIDE OUTBASE (SIDE x SIDE intersections, SIDE >= 2)\n");
    return 2;
  }
  const Grid grid{std::atol(argv[1])};
  const std::string base = argv[2];
  WriteOsm(grid, base + ".osm");
  WriteOsm(grid, base + ".osm.pbf");
  WriteGraphFiles(grid, base);
  return 0;
}
