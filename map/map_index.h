// Where the cities and roads of a network lie on the map, for finding those in any part of it fast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "network/network.h"

namespace velmar {

// A box in map coordinates: east is the longitude (or the circle layout's x), north the latitude.
struct MapBox {
  double minEast = 0.0;
  double maxEast = 0.0;
  double minNorth = 0.0;
  double maxNorth = 0.0;
};

// Built once per loaded network (the cities' positions do not change after loading). Cities are kept in the
// order of their records in memory, so that reading every city's marks streams through memory instead of
// jumping; a city's number here is its slot. A grid of cells over the positions answers which cities and
// roads lie in a box.
class MapIndex {
 public:
  struct RoadEnds {
    std::uint32_t from = 0;  // slots of the road's cities, as the mileage file wrote it
    std::uint32_t to = 0;
    const Road* road = nullptr;  // the forward entry, for its colour and length
  };
  // A road for the passes in grid order: its ends' places in that order, and its number in Roads().
  struct PlacedRoad {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    std::uint32_t number = 0;
  };

  // byCoordinates: the cities stand at their coordinates; otherwise on the circle of the layout without
  // coordinates (east = sin, north = cos of the angle of their place in the city list).
  void Build(const Network& network, bool byCoordinates);
  void Clear();

  std::size_t CityCount() const { return cities_.size(); }
  const City& CityAt(std::uint32_t slot) const { return *cities_[slot]; }
  double East(std::uint32_t slot) const { return east_[slot]; }
  double North(std::uint32_t slot) const { return north_[slot]; }
  // The slot of a city of the indexed network.
  std::uint32_t SlotOf(const City& city) const { return slotByListPlace_[city.index]; }
  // Every road once (its forward entry), in the order of the entries in memory.
  const std::vector<RoadEnds>& Roads() const { return roads_; }

  // The cities again in grid order (cell by cell, those whose position is not a number last), so that a pass
  // over the whole map reads neighbours on the map together: their positions, and every road once with its
  // ends' places in that order, short roads cell by cell and then the others.
  const std::vector<double>& EastInGridOrder() const { return orderedEast_; }
  const std::vector<double>& NorthInGridOrder() const { return orderedNorth_; }
  const std::vector<PlacedRoad>& RoadsInGridOrder() const { return orderedRoads_; }

  // Whether the box holds every position the grid covers (what is not a number aside).
  bool CoversAll(const MapBox& box) const;
  // Appends the slots of the cities inside the box (edges included), and of every city whose position is not
  // a number, which the projection puts at 0; each once, in no particular order.
  void CitiesIn(const MapBox& box, std::vector<std::uint32_t>& slots) const;
  // The same cities, in the same order, as their places in the grid order (EastInGridOrder()), whose
  // positions stand next to each other for the cities of a cell.
  void PlacedCitiesIn(const MapBox& box, std::vector<std::uint32_t>& places) const;
  // The slot of the city at a place in the grid order.
  std::uint32_t SlotInGridOrder(std::uint32_t place) const { return orderedSlots_[place]; }
  // Appends the numbers (in Roads()) of the roads whose ends' bounding box meets the box, and of every road
  // with an end that is not a number; each once.
  void RoadsMeeting(const MapBox& box, std::vector<std::uint32_t>& roads) const;
  // The same roads, in the same order, as their places in RoadsInGridOrder().
  void PlacedRoadsMeeting(const MapBox& box, std::vector<std::uint32_t>& places) const;

 private:
  int CellX(double east) const;
  int CellY(double north) const;
  std::size_t Cell(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x);
  }
  // The range of cells a box covers; false when it misses the grid.
  bool CellRange(const MapBox& box, int& x0, int& y0, int& x1, int& y1) const;
  void BuildGridOrder();

  std::vector<const City*> cities_;
  std::vector<double> east_;
  std::vector<double> north_;
  std::vector<std::uint32_t> slotByListPlace_;
  std::vector<RoadEnds> roads_;

  // The grid: cell (x, y) holds the cities in cityCells_[cityStart_[c] .. cityStart_[c + 1]), and the roads
  // no more than one cell wide and high whose box starts in it likewise. Longer roads and what is not a
  // number are kept apart and always looked at.
  double gridEast_ = 0.0;
  double gridNorth_ = 0.0;
  double cellWidth_ = 1.0;
  double cellHeight_ = 1.0;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint32_t> cityStart_;
  std::vector<std::uint32_t> cityCells_;
  std::vector<std::uint32_t> roadStart_;
  std::vector<std::uint32_t> roadCells_;
  std::vector<std::uint32_t> strayCities_;
  std::vector<std::uint32_t> longRoads_;

  std::vector<double> orderedEast_;
  std::vector<double> orderedNorth_;
  std::vector<std::uint32_t> orderedSlots_;
  std::vector<PlacedRoad> orderedRoads_;
};

}  // namespace velmar
