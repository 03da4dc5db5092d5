// The choices a user makes about an imported network.
#pragma once

namespace velmar {

// Which of an OpenStreetMap file's ways tagged highway become roads.
enum class RoadClasses {
  kAll,       // every one
  kDrivable,  // motorway to residential with their links, service, living_street, unclassified, road
};

struct ImportOptions {
  RoadClasses roads = RoadClasses::kAll;
};

}  // namespace velmar
