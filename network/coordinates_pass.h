// Placing the cities of a whole coordinates file at once, on all cores, a piece of the file at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "network/coordinates_line.h"
#include "network/network.h"

namespace velmar {

// What calling PlaceCity for every line of a coordinates file in order would do: each city named by several
// lines keeps the last one's position, every line that names a city widens the box. The file is given in
// pieces of whole lines, in file order, each placed as it comes, so that only one piece need be in memory.
class CoordinatesPlacer {
 public:
  // Each piece is split into parts of at least minimumPartBytes, one per core at most.
  explicit CoordinatesPlacer(Network& network, std::size_t minimumPartBytes = std::size_t{1} << 18);

  // Places the lines of the next piece, split as the mileage file's lines are, empty ones included; the
  // piece may end without a line end only if it is the last.
  void Place(std::string_view piece);
  // Whether some line named a city, and the box all lines so far widened (starting from Empty).
  bool Placed() const { return placed_; }
  const BoundingBox& Box() const { return box_; }

 private:
  // Gives the city the position of a line of part `part` of the piece unless a line of a later part did.
  void Claim(City& city, std::uint16_t part, double latitude, double longitude);

  Network& network_;
  std::size_t minimumPartBytes_;
  // By city: 1 + the last part of the piece being placed that positioned it, 0 for none; the lines of one
  // part are placed in order, so the last of them wins within it, and a later piece always wins.
  std::vector<std::uint16_t> lastPart_;
  BoundingBox box_ = BoundingBox::Empty();
  bool placed_ = false;
};

// The same for a whole file's text at once. Returns whether some line named a city.
bool PlaceCities(std::string_view text, Network& network, BoundingBox& box);
// The same with the text split into parts of at least minimumPartBytes, as tests split small files.
bool PlaceCities(std::string_view text, Network& network, BoundingBox& box, std::size_t minimumPartBytes);

}  // namespace velmar
