// Loading as the plain rules describe it, line by line with no index or bulk step: lines split at "\n", the
// city list kept in move-to-front order by walking it, each road linked into both sorted road lists as it is
// read, and the coordinates placed by walking the list. The window fuzzer compares the real loader with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "network/coordinates_line.h"
#include "network/names_match.h"
#include "network/road_line.h"

namespace velmar::fuzz {

// Lines end at "\n", a "\r" right before it is dropped, and a last line without a line end still counts.
inline std::vector<std::string> PlainLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : bytes) {
    if (c != '\n') {
      line += c;
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

struct PlainRoad {
  std::size_t to;  // a city's creation number
  std::int32_t length;
  bool forward;
};

struct PlainCity {
  std::string name;
  std::vector<PlainRoad> roads;
  double latitude = 0.0;
  double longitude = 0.0;
};

struct PlainNetwork {
  std::vector<PlainCity> cities;  // creation order
  std::vector<std::size_t> list;  // the city list, head first
  bool coordinatesRead = false;
  BoundingBox box = BoundingBox::Empty();
  bool placed = false;

  // The first city of the list that the key names.
  std::size_t Find(std::string_view key) const {
    for (const std::size_t city : list)
      if (NamesMatch(key, cities[city].name)) return city;
    return cities.size();
  }
  std::size_t FindOrAdd(std::string_view key) {
    std::size_t city = Find(key);
    if (city == cities.size()) cities.push_back({std::string(key), {}, 0.0, 0.0});
    std::erase(list, city);
    list.insert(list.begin(), city);
    return city;
  }
  // Before the first entry that is not shorter: of equal lengths the one added last comes first.
  void AddRoad(std::size_t from, std::size_t to, std::int32_t length, bool forward) {
    auto& roads = cities[from].roads;
    std::size_t at = 0;
    while (at < roads.size() && roads[at].length < length) ++at;
    roads.insert(roads.begin() + static_cast<std::ptrdiff_t>(at), PlainRoad{to, length, forward});
  }
};

// The lines of a file's text as loading reads them: a UTF-8 byte-order mark at its start skipped, and a "\r"
// that no "\n" follows ending a line as "\n" does.
inline std::vector<std::string> PlainFileLines(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::string mended;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const bool lone = bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n');
    mended += lone ? '\n' : bytes[i];
  }
  return PlainLines(mended);
}

// coordinates: the coordinates file's bytes, or none when there is no such file.
inline PlainNetwork PlainLoad(std::string_view mileage, const std::string_view* coordinates) {
  PlainNetwork network;
  for (const std::string& line : PlainFileLines(mileage)) {
    if (!HoldsRoad(line)) continue;
    const RoadLine road = SplitRoadLine(line);
    const std::size_t first = network.FindOrAdd(road.firstName);
    const std::size_t second = network.FindOrAdd(road.secondName);
    network.AddRoad(first, second, road.length, true);
    network.AddRoad(second, first, road.length, false);
  }
  if (coordinates != nullptr) {
    network.coordinatesRead = true;
    for (const std::string& line : PlainFileLines(*coordinates)) {
      const CoordinatesLine place = SplitCoordinatesLine(line);
      const std::size_t city = network.Find(place.name);
      if (city == network.cities.size()) continue;
      network.box.Include(place.latitude, place.longitude);
      network.cities[city].latitude = place.latitude;
      network.cities[city].longitude = place.longitude;
      network.placed = true;
    }
  }
  return network;
}

}  // namespace velmar::fuzz
