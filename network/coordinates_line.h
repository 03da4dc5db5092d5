// Reading a coordinates file line and placing the city it names.
#pragma once

#include <string>
#include <string_view>

namespace velmar {

class Network;

struct CoordinatesLine {
  std::string_view name;
  double latitude = 0.0;   // degrees; the file holds hundred-thousandths of a degree
  double longitude = 0.0;  // degrees
};

CoordinatesLine SplitCoordinatesLine(std::string_view line);

// The box around the placed cities that the map projects with. All zero before any coordinates file.
struct BoundingBox {
  double minLatitude = 0.0;
  double maxLatitude = 0.0;
  double minLongitude = 0.0;
  double maxLongitude = 0.0;

  // The start of every coordinates pass: inverted, so the first placed city sets all four edges.
  static BoundingBox Empty() { return {90.0, -90.0, 180.0, -180.0}; }
  void Include(double latitude, double longitude);
  // Widens the box as including the points `other` was made of, in their order, would.
  void Include(const BoundingBox& other);
};

// Gives the first matching city the line's position and widens the box; a line naming no city changes
// nothing. Returns whether a city was placed.
bool PlaceCity(std::string_view line, const Network& network, BoundingBox& box);

// The coordinates file beside a mileage file: its file name cut before the first "." and ".lat" appended; the
// folder is kept as it is, dots and all.
std::string CoordinatesPathFor(std::string_view mileagePath);

}  // namespace velmar
