// What a lesson holds: the network as the map draws it and, step by step, what changed on screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmar::lesson {

// A city in the map's drawing order (the city list, head first).
struct LessonCity {
  std::string name;  // bytes as the file gave them
  double latitude = 0.0;
  double longitude = 0.0;
};

// A road as the map draws it: once, from its forward entry, in the drawing order.
struct LessonRoad {
  std::uint32_t from = 0;  // index into cities
  std::uint32_t to = 0;
  std::int32_t length = 0;
};

// One change of what the window shows. Cities and roads are numbered by their place in the lesson's lists.
struct LessonChange {
  enum class Kind : std::uint8_t {
    ClearList,     // every row and column removed
    InsertColumn,  // a = index, b = width, value = 1 when right-aligned, text = title
    InsertRow,     // a = index, text = first cell
    SetCell,       // a = row, b = column, text
    ResetMarks,    // every city and road green, no level
    RoadColor,     // a = road, value = colour (0x00BBGGRR)
    CityLevel,     // a = city, value = level (below 0: none shown)
    CityColor,     // a = city, value = colour
    Status,        // text
  };
  Kind kind = Kind::ClearList;
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::int64_t value = 0;
  std::string text;
};

using LessonStep = std::vector<LessonChange>;

// The frame the map is drawn in: the window's map area and what the projection reads.
struct LessonMap {
  int width = 656;
  int height = 567;
  bool citiesPlaced = false;  // false: the cities stand on a circle, as the window draws them then
  double minLatitude = 0.0;
  double maxLatitude = 0.0;
  double minLongitude = 0.0;
  double maxLongitude = 0.0;
};

struct LessonData {
  std::string title;                  // shown as the page's title, e.g. the file and the commands
  std::vector<std::string> commands;  // the commands the lesson steps through
  LessonMap map;
  std::vector<LessonCity> cities;
  std::vector<LessonRoad> roads;
  // Applied to a blank window (empty list, no status, every mark reset) before the first step: what the
  // window showed when the first command started.
  LessonStep prologue;
  // One entry per pause and one for the end: the changes that led to it.
  std::vector<LessonStep> steps;
};

}  // namespace velmar::lesson
