// What a lesson holds: the network as the map draws it and, step by step, what changed on screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/step_record.h"
#include "app/window_template.h"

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

// The frame the map is drawn in: the window's map area and what the projection reads.
struct LessonMap {
  int width = window_template::kMapFrameWidth;
  int height = window_template::kMapFrameHeight;
  bool citiesPlaced = false;  // false: the cities stand on a circle, as the window draws them then
  double minLatitude = 0.0;
  double maxLatitude = 0.0;
  double minLongitude = 0.0;
  double maxLongitude = 0.0;
};

// One command of the lesson and how many of the lesson's steps, in order, are its own.
struct LessonPart {
  std::string command;  // the batch runner's name, "kruskal"
  std::string name;     // the menu's full name, "Minimum Spanning Tree > Kruskal"
  std::string label;    // the menu entry's text, "Kruskal"
  std::size_t steps = 0;
};

struct LessonData {
  std::string title;                  // shown as the page's title, e.g. the file and the commands
  std::vector<std::string> commands;  // the commands the lesson steps through
  // What the page's header names: the network and the cities the commands start from and go to (empty
  // where no command of the lesson reads them).
  std::string network;
  std::string start;
  std::string destination;
  std::vector<LessonPart> parts;
  // A quiz: before each step the page asks what comes next.
  bool quiz = false;
  std::string lengthUnit = "miles";  // the word the network's lengths are given in
  LessonMap map;
  std::vector<LessonCity> cities;
  std::vector<LessonRoad> roads;
  // A city id's or road id's place in cities or roads; -1 for none.
  std::vector<std::int32_t> cityPlaces;
  std::vector<std::int32_t> roadPlaces;
  // The changes, kept as the window logic keeps a command's steps. Its first step is applied to a blank
  // window (empty list, no status, every mark reset) before the lesson's first step: what the window showed
  // when the first command started. Every step after it is one of the lesson: a pause, or the end.
  std::unique_ptr<StepRecord> changes = std::make_unique<StepRecord>();
};

}  // namespace velmar::lesson
