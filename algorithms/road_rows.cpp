#include "algorithms/road_rows.h"

#include "algorithms/length_text.h"
#include "network/network.h"

namespace velmar {

RoadRows::RoadRows(const Network& network, std::size_t expectedRoads)
    : names_(network), unit_(network.Unit()) {
  roads_.reserve(expectedRoads);
}

void RoadRows::Add(const Road& road) {
  roads_.push_back({static_cast<std::uint32_t>(Network::CityId(*road.From())),
                    static_cast<std::uint32_t>(Network::CityId(*road.to)), road.length});
}

std::string RoadRows::Cell(std::size_t row, std::size_t column) const {
  if (row >= roads_.size()) return {};
  const Listed& road = roads_[row];
  switch (column) {
    case 0:
      return std::string(names_.Name(road.from));
    case 1:
      return std::string(names_.Name(road.to));
    case 2:
      return LengthText(road.length, unit_);
    default:
      return {};
  }
}

}  // namespace velmar
