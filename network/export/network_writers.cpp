/*
 * Saves a network either as one GraphML file or as a mileage file with a coordinates file beside
 * it. Both writers take the roads from ForEachRoad, which puts them back in the order of their
 * numbers, and write positions only when the caller says the cities are placed. GraphML keeps
 * lengths in the network's own unit and names it, while the mileage file is always in miles. Each
 * file ends with Commit, which an exception on the way skips.
 */
#include "network/export/network_writers.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "network/coordinates_line.h"
#include "network/number_text.h"
#include "platform/checked_file_writer.h"
#include "platform/file_error.h"

namespace velmar {
namespace {

// The length of a valid UTF-8 sequence starting at text[at] (no control character), or 0.
std::size_t Utf8Length(const std::string& text, std::size_t at) {
  // Read as unsigned, since a plain char may be signed and bytes from 0x80 up would then compare
  // as negative.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  if (lead < 0x20 || lead == 0x7f) return 0;
  if (lead < 0x80) return 1;
  const std::size_t length = lead >= 0xf0 && lead <= 0xf4  ? 4
                             : lead >= 0xe0                ? 3
                             : lead >= 0xc2 && lead < 0xe0 ? 2
                                                           : 0;
  // Tested before the loop below reads on, so a sequence cut off by the end of the text counts as
  // invalid and no byte past it is read.
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((byte(at + k) & 0xc0) != 0x80) return 0;
  const std::uint32_t second = byte(at + 1);
  if (lead == 0xe0 && second < 0xa0) return 0;   // overlong
  if (lead == 0xed && second >= 0xa0) return 0;  // a surrogate
  // Overlong too, as anything below U+10000 fits in three bytes; the next line turns away values
  // above U+10FFFF.
  if (lead == 0xf0 && second < 0x90) return 0;
  if (lead == 0xf4 && second >= 0x90) return 0;
  return length;
}

// The escaped name is gathered first and written in one go, so a name that fails part way writes
// nothing of itself. Control characters fail as well, since Utf8Length gives 0 for them. The path
// serves only the error.
void WriteEscaped(platform::CheckedFileWriter& file, const std::string& name, const std::string& path) {
  std::string out;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t length = Utf8Length(name, at);
    if (length == 0)
      throw platform::FileError(path, "",
                                "the city " + name +
                                    " has a name GraphML cannot hold (it is not UTF-8 text); "
                                    "save the network as a mileage file instead");
    // The first byte is enough to choose by: the four escaped characters are single bytes, and no
    // longer sequence starts with one of them.
    switch (name[at]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out.append(name, at, length);
    }
    at += length;
  }
  file.Write(out);
}

// The roads in their numbers' order, each by its forward entry.
template <typename Each>
void ForEachRoad(const Network& network, Each&& each) {
  // The cities' lists are sorted by length, so the roads are first gathered in a table by number:
  // if one city holds roads 2 and 0 and another road 1, they come out as 0, 1, 2. Every RoadId
  // must be below RoadCount.
  std::vector<const Road*> forward(network.RoadCount(), nullptr);
  for (const City* city : network.Cities()) {
    for (const Road* road : city->roads) {
      if (road->forward) forward[Network::RoadId(*road)] = road;
    }
  }
  for (const Road* road : forward) {
    if (road != nullptr) each(*road);
  }
}

}  // namespace

void WriteGraphMl(const Network& network, bool placed, const std::string& path) {
  platform::CheckedFileWriter file(path);
  file.Write(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
      "  <key id=\"name\" for=\"node\" attr.name=\"name\" attr.type=\"string\"/>\n"
      "  <key id=\"lat\" for=\"node\" attr.name=\"lat\" attr.type=\"double\"/>\n"
      "  <key id=\"lon\" for=\"node\" attr.name=\"lon\" attr.type=\"double\"/>\n"
      "  <key id=\"length\" for=\"edge\" attr.name=\"length\" attr.type=\"long\"/>\n"
      "  <key id=\"unit\" for=\"graph\" attr.name=\"length_unit\" attr.type=\"string\"/>\n"
      "  <key id=\"kept\" for=\"graph\" attr.name=\"names_and_edges_as_written\" attr.type=\"boolean\"/>\n"
      "  <graph edgedefault=\"directed\">\n");
  file.Write(std::string("    <data key=\"unit\">") +
             (network.Unit() == LengthUnit::kMetres ? "m" : "miles") +
             "</data>\n    <data key=\"kept\">true</data>\n");
  // Open lists the cities in the reverse of the file's order.
  const std::vector<City*>& cities = network.Cities();
  for (auto it = cities.rbegin(); it != cities.rend(); ++it) {
    const City& city = **it;
    // Nodes are named by id, not by place in the list, because the edges below refer to them by
    // the same id.
    file.Write("    <node id=\"n" + std::to_string(city.id) + "\"><data key=\"name\">");
    WriteEscaped(file, city.name, path);
    file.Write("</data>");
    if (placed) {
      file.Write("<data key=\"lat\">" + FormatFixed(city.latitude, 7) + "</data><data key=\"lon\">" +
                 FormatFixed(city.longitude, 7) + "</data>");
    }
    file.Write("</node>\n");
  }
  ForEachRoad(network, [&](const Road& road) {
    file.Write("    <edge source=\"n" + std::to_string(road.From()->id) + "\" target=\"n" +
               std::to_string(road.to->id) + "\"><data key=\"length\">" + std::to_string(road.length) +
               "</data></edge>\n");
  });
  file.Write("  </graph>\n</graphml>\n");
  file.Commit();
}

void WriteMileageFiles(const Network& network, bool placed, const std::string& path) {
  platform::CheckedFileWriter mileage(path);
  const bool metres = network.Unit() == LengthUnit::kMetres;
  ForEachRoad(network, [&](const Road& road) {
    // Metres are rounded to the nearest whole mile, so 5000 m becomes 3 and 800 m becomes 0; the
    // exact length is not kept.
    const std::int64_t miles =
        metres ? static_cast<std::int64_t>(std::llround(road.length / 1609.344)) : road.length;
    mileage.Write(road.From()->name + " " + road.to->name + " " + std::to_string(miles) + "\n");
  });
  if (placed) {
    platform::CheckedFileWriter coordinates(CoordinatesPathFor(path));
    for (const City* city : network.Cities()) {
      // The reverse of SplitCoordinatesLine's scaling: 40.12345 is written as 4012345. Rounding
      // rather than cutting off keeps a product that lands just below the whole number from losing
      // one.
      coordinates.Write(city->name + " " + std::to_string(std::llround(city->latitude * 1e5)) + " " +
                        std::to_string(std::llround(city->longitude * 1e5)) + "\n");
    }
    coordinates.Commit();
  }
  // Committed last, so if writing the coordinates throws, the mileage file is not committed
  // either.
  mileage.Commit();
}

}  // namespace velmar
