/*
 * Cuts a mileage line from the left, each field taken from what the one before left over, then
 * enters the road once from each end.
 */
#include "network/road_line.h"

#include "network/field_split.h"
#include "network/network.h"
#include "network/number_text.h"

namespace velmar {

RoadLine SplitRoadLine(std::string_view line) {
  RoadLine road;
  const FieldSplit first = SplitAtBlank(TrimLeadingWhiteSpace(line));
  road.firstName = first.field;
  const FieldSplit second = SplitAtBlank(TrimLeadingWhiteSpace(first.rest));
  road.secondName = second.field;
  const std::string_view lengthText = TrimLeadingWhiteSpace(second.rest);
  // The star is dropped before the digits are read: "*10" gives (50 + 4) / 8 = 6 miles, "10" gives
  // 10.
  road.length =
      lengthText.starts_with('*') ? KilometresToMiles(lengthText.substr(1)) : ReadInteger(lengthText);
  return road;
}

bool HoldsRoad(std::string_view line) {
  return !TrimLeadingWhiteSpace(line).empty();
}

void ParseRoadLine(std::string_view line, Network& network) {
  const RoadLine road = SplitRoadLine(line);
  // Looked up before the second name, the order in which the bulk load counts namings.
  City* first = network.FindOrAddCity(road.firstName);
  City* second = network.FindOrAddCity(road.secondName);
  network.AddRoad(*first, *second, road.length, true);
  network.AddRoad(*second, *first, road.length, false);
}

}  // namespace velmar
