/*
 * Reads the arc file and the coordinates file of a graph line by line, with the same splitting and
 * comment test for both. ReadDimacsGraph collects the arcs first and pairs opposite ones after the
 * last line, since the way back may come anywhere later. ReadDimacsCoordinates must run after it:
 * it takes the number of cities from the graph's names. In both, node n of the file is city n - 1.
 */
#include "network/import/dimacs_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "network/import/import_numbers.h"
#include "network/import/opposite_arcs.h"
#include "network/import/text_lines.h"
#include "platform/file_error.h"

namespace velmar {
namespace {

// A problem line may announce no more cities than this many per byte of its file: a network of cities
// almost all without roads is no road network, and the limit keeps a line of a few bytes from asking for
// gigabytes.
constexpr std::uint64_t kCitiesPerByte = 16;
// 2147483647, so that a city's number also fits a signed 32-bit integer.
constexpr std::uint64_t kMostCities = (std::uint64_t{1} << 31) - 1;

// Splits a line at blanks and tabs into at most fields.size() fields; returns how many there were (one more
// than the room when there are more).
std::size_t SplitFields(std::string_view line, std::array<std::string_view, 6>& fields) {
  // Slots past the returned count keep what an earlier line left in them, so callers test the
  // count before they read a field. "a 1 2 5" gives 4; a line of nine words gives 7, which no
  // caller accepts.
  std::size_t count = 0;
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at == line.size()) return count;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    if (count == fields.size()) return count + 1;
    fields[count++] = line.substr(at, end - at);
    at = end;
  }
}

// The count is tested first because fields[0] of an empty line is left over from an earlier one.
// Only a lone "c" as first field marks a comment; "cx" does not.
bool IsComment(const std::array<std::string_view, 6>& fields, std::size_t count) {
  return count == 0 || fields[0] == "c";
}

}  // namespace

ImportedGraph ReadDimacsGraph(std::string_view text, const std::string& path) {
  ImportedGraph graph;
  std::vector<Network::RoadSpec> arcs;
  std::uint64_t cities = 0;
  bool problemSeen = false;
  std::array<std::string_view, 6> f;
  ForEachNumberedLine(text, [&](std::string_view line, std::size_t number) {
    const std::size_t count = SplitFields(line, f);
    if (IsComment(f, count)) return;
    const auto fault = [&](const std::string& why) {
      throw platform::FileError(path, LinePlace(number), why);
    };
    if (f[0] == "p") {
      if (problemSeen) fault("a second problem line");
      if (count != 4 || f[1] != "sp") fault("the problem line is not \"p sp NODES ARCS\"");
      const std::optional<std::int64_t> n = ReadWholeNumber(f[2]);
      const std::optional<std::int64_t> m = ReadWholeNumber(f[3]);
      if (!n || *n < 0 || !m || *m < 0) fault("the problem line's counts are not whole numbers");
      // A file of 100 bytes may announce 16 * (100 + 4096) = 67136 nodes; the 4096 gives very
      // small files some room. The test comes before anything is sized by the count.
      const std::uint64_t most = std::min(kMostCities, kCitiesPerByte * (text.size() + 4096));
      if (static_cast<std::uint64_t>(*n) > most)
        fault("the problem line announces " + std::to_string(*n) + " nodes, more than the file can hold (" +
              std::to_string(most) + ")");
      problemSeen = true;
      cities = static_cast<std::uint64_t>(*n);
      // The announced number of arcs only sizes this reservation, capped by what the text could
      // hold: 600 bytes reserve at most 101 arcs, whatever the line says.
      arcs.reserve(std::min<std::uint64_t>(static_cast<std::uint64_t>(*m), text.size() / 6 + 1));
      return;
    }
    if (f[0] != "a") fault("a line that is not a comment, the problem line or an arc: " + QuotedField(line));
    // The range check below needs the number of cities, so the problem line has to come first.
    if (!problemSeen) fault("an arc before the problem line");
    if (count != 4) fault("an arc is \"a FROM TO WEIGHT\"");
    std::array<std::uint32_t, 2> ends{};
    for (int k = 0; k < 2; ++k) {
      const std::optional<std::int64_t> node = ReadWholeNumber(f[1 + k]);
      if (!node) fault("the node " + QuotedField(f[1 + k]) + " is not a whole number");
      // With 0 nodes announced, every arc fails here.
      if (*node < 1 || static_cast<std::uint64_t>(*node) > cities)
        fault("the arc names node " + std::to_string(*node) + ", past the " + std::to_string(cities) +
              " nodes of the problem line");
      ends[k] = static_cast<std::uint32_t>(*node - 1);
    }
    const std::optional<std::int64_t> weight = ReadWholeNumber(f[3]);
    // The upper limit is the largest length a road can store, so the cast below loses nothing.
    if (!weight || *weight < 0 || *weight > INT32_MAX)
      fault("the weight " + QuotedField(f[3]) + " is not a whole number from 0 to 2147483647");
    arcs.push_back({ends[0], ends[1], static_cast<std::int32_t>(*weight)});
  });
  if (!problemSeen) throw platform::FileError(path, "", "no problem line \"p sp NODES ARCS\"");

  const std::size_t digits = std::to_string(cities).size();
  graph.names.reserve(cities);
  std::string name;
  for (std::uint64_t id = 1; id <= cities; ++id) {
    const std::string number = std::to_string(id);
    // Zeros fill the gap between the "N" and the number. Of 100 cities, number 7 starts as three
    // zeros, becomes "N00" and ends as "N007"; number 100 starts as one character and ends as
    // "N100".
    name.assign(1 + digits - number.size(), '0');
    name[0] = 'N';
    name += number;
    graph.names.push_back(name);
  }
  graph.namesDistinct = true;  // all of one length
  graph.roads = PairOppositeArcs(arcs);
  return graph;
}

// Replaces the places the graph had. A city the file does not name stays not placed, and one named
// twice keeps its last place. After a throw the graph holds the places read up to the fault.
void ReadDimacsCoordinates(std::string_view text, const std::string& path, ImportedGraph& graph) {
  const std::size_t cities = graph.names.size();
  graph.latitudes.assign(cities, 0.0);
  graph.longitudes.assign(cities, 0.0);
  graph.placed.assign(cities, 0);
  std::array<std::string_view, 6> f;
  ForEachNumberedLine(text, [&](std::string_view line, std::size_t number) {
    const std::size_t count = SplitFields(line, f);
    if (IsComment(f, count) || f[0] == "p") return;
    const auto fault = [&](const std::string& why) {
      throw platform::FileError(path, LinePlace(number), why);
    };
    if (f[0] != "v" || count != 4) fault("a line that is not \"v NODE X Y\": " + QuotedField(line));
    const std::optional<std::int64_t> node = ReadWholeNumber(f[1]);
    if (!node || *node < 1 || static_cast<std::uint64_t>(*node) > cities)
      fault("the node " + QuotedField(f[1]) + " is none of the graph's " + std::to_string(cities) + " nodes");
    const std::optional<std::int64_t> x = ReadWholeNumber(f[2]);
    const std::optional<std::int64_t> y = ReadWholeNumber(f[3]);
    // Checked as whole numbers, before the division, so the limits are exact.
    if (!x || !y || *x < -180'000'000 || *x > 180'000'000 || *y < -90'000'000 || *y > 90'000'000)
      fault("the coordinates are not millionths of a degree of longitude and latitude");
    const std::size_t id = static_cast<std::size_t>(*node - 1);
    // The file gives the longitude first: "v 1 11576124 48137154" puts city 0 at longitude
    // 11.576124 and latitude 48.137154.
    graph.longitudes[id] = static_cast<double>(*x) / 1e6;
    graph.latitudes[id] = static_cast<double>(*y) / 1e6;
    graph.placed[id] = 1;
  });
}

std::string DimacsCoordinatesPathFor(const std::string& graphPath) {
  // A path without the ending is not cut: "roads.txt" gives "roads.txt.co".
  if (graphPath.size() >= 3 && graphPath.ends_with(".gr"))
    return graphPath.substr(0, graphPath.size() - 3) + ".co";
  return graphPath + ".co";
}

}  // namespace velmar
