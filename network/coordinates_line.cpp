/*
 * Turns a line of a coordinates file into a city's position: the line is split into a name and two
 * numbers, and if the name finds a city, the city takes the position and the box widens. Boxes
 * filled separately can be merged.
 */
#include "network/coordinates_line.h"

#include "network/field_split.h"
#include "network/network.h"
#include "network/number_text.h"

namespace velmar {

// 4012345 in the file becomes 40.12345 degrees. The name is a view into the line, so the line's
// text must outlive the result.
CoordinatesLine SplitCoordinatesLine(std::string_view line) {
  const FieldSplit name = SplitAtBlank(line);
  const FieldSplit numbers = SplitAtBlank(TrimLeadingWhiteSpace(name.rest));
  CoordinatesLine result;
  result.name = TrimLeadingWhiteSpace(name.field);
  result.latitude = ReadReal(TrimLeadingWhiteSpace(numbers.field)) * 0.00001;
  result.longitude = ReadReal(TrimLeadingWhiteSpace(numbers.rest)) * 0.00001;
  return result;
}

// Each edge has its own test, with no else, because the first point after Empty must set both: 40
// is below 90 and above -90.
void BoundingBox::Include(double latitude, double longitude) {
  if (latitude < minLatitude) minLatitude = latitude;
  if (latitude > maxLatitude) maxLatitude = latitude;
  if (longitude < minLongitude) minLongitude = longitude;
  if (longitude > maxLongitude) maxLongitude = longitude;
}

void BoundingBox::Include(const BoundingBox& other) {
  if (other.minLatitude < minLatitude) minLatitude = other.minLatitude;
  if (other.maxLatitude > maxLatitude) maxLatitude = other.maxLatitude;
  if (other.minLongitude < minLongitude) minLongitude = other.minLongitude;
  if (other.maxLongitude > maxLongitude) maxLongitude = other.maxLongitude;
}

bool PlaceCity(std::string_view line, const Network& network, BoundingBox& box) {
  const CoordinatesLine coordinates = SplitCoordinatesLine(line);
  City* city = network.FindCity(coordinates.name);
  if (city == nullptr) return false;
  box.Include(coordinates.latitude, coordinates.longitude);
  city->latitude = coordinates.latitude;
  city->longitude = coordinates.longitude;
  return true;
}

// The dot is sought only after the last slash: "maps.v2/usa.mi.dat" gives "maps.v2/usa.lat".
// Without a dot the whole name is kept.
std::string CoordinatesPathFor(std::string_view mileagePath) {
  const std::size_t slash = mileagePath.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = mileagePath.find('.', nameStart);
  return std::string(mileagePath.substr(0, dot)) + ".lat";
}

}  // namespace velmar
