/*
 * Sorts a network's cities and roads into a uniform grid of cells, so that a box query visits only
 * the cells near it. Build numbers the cities by memory address (slots), lists each forward road
 * once, files cities and short roads by cell with counting sorts, and ends with BuildGridOrder,
 * which copies positions and road ends into cell order. Queries find their cells through
 * CellRange, work with places in that order, and translate them to slots or road numbers only
 * where the caller wants those. Cities without a finite position and long roads stand outside the
 * cells, at the end of the ordered lists.
 */
#include "map/map_index.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace velmar {
namespace {

// About this many cities to a cell: few enough to test one by one, enough that the grid stays small.
constexpr double kCitiesPerCell = 4.0;
// With this limit on both axes there are at most 4096 × 4096 = 16,777,216 cells, so a cell number
// fits in 32 bits.
constexpr int kMaxCellsAcross = 4096;

// An infinite coordinate counts as no position, just like one that is not a number: either would
// spoil the grid's extent.
bool Finite(double east, double north) {
  return std::isfinite(east) && std::isfinite(north);
}

}  // namespace

// Sets columns_ back to 0, which the queries read as having no grid, and empties the lists that
// Build appends to.
void MapIndex::Clear() {
  *this = MapIndex();
}

void MapIndex::Build(const Network& network, bool byCoordinates) {
  Clear();
  const std::vector<City*>& list = network.Cities();  // also brings every city's list place up to date
  cities_.assign(list.begin(), list.end());
  // std::less gives a total order over pointers, which a plain < does not promise for separate
  // objects.
  std::sort(cities_.begin(), cities_.end(), std::less<const City*>());

  const std::size_t count = cities_.size();
  slotByListPlace_.resize(count);
  east_.resize(count);
  north_.resize(count);
  for (std::uint32_t slot = 0; slot < count; ++slot) {
    const City& city = *cities_[slot];
    // SlotOf reads this table, so it has to be filled before the roads below ask for the slots of
    // their ends.
    slotByListPlace_[city.index] = slot;
    if (byCoordinates) {
      east_[slot] = city.longitude;
      north_[slot] = city.latitude;
    } else if (count > 1) {
      // The same arithmetic as the painting's circle layout, so both put a city on the same pixel.
      const double angle =
          2.0 * std::numbers::pi * static_cast<double>(city.index) / static_cast<double>(count);
      east_[slot] = std::sin(angle);
      north_[slot] = std::cos(angle);
    } else {
      east_[slot] = 0.0;
      north_[slot] = 0.0;
    }
  }

  for (const City* city : cities_) {
    for (const Road* road : city->roads) {
      if (road->forward) roads_.push_back({SlotOf(*road->From()), SlotOf(*road->to), road});
    }
  }
  // The painter finds a road's number by binary search with this same comparison, so the order
  // must stay by address.
  std::sort(roads_.begin(), roads_.end(),
            [](const RoadEnds& a, const RoadEnds& b) { return std::less<const Road*>()(a.road, b.road); });

  // The grid over the cities that have a position.
  double minEast = INFINITY;
  double maxEast = -INFINITY;
  double minNorth = INFINITY;
  double maxNorth = -INFINITY;
  std::size_t placed = 0;
  for (std::uint32_t slot = 0; slot < count; ++slot) {
    if (!Finite(east_[slot], north_[slot])) {
      strayCities_.push_back(slot);
      continue;
    }
    ++placed;
    minEast = std::min(minEast, east_[slot]);
    maxEast = std::max(maxEast, east_[slot]);
    minNorth = std::min(minNorth, north_[slot]);
    maxNorth = std::max(maxNorth, north_[slot]);
  }
  // Without a single finite position, columns_ stays 0 and each road goes to the long ones. The
  // grid order is still built, as queries return these cities and roads from it.
  if (placed == 0) {
    for (std::uint32_t road = 0; road < roads_.size(); ++road) longRoads_.push_back(road);
    BuildGridOrder();
    return;
  }
  const double width = maxEast - minEast;
  const double height = maxNorth - minNorth;
  const double cells = std::max(1.0, static_cast<double>(placed) / kCitiesPerCell);
  // Square cells as far as the extent allows; a flat extent gets one row (or column).
  double across = 1.0;
  double down = 1.0;
  if (width > 0.0 && height > 0.0) {
    // With 400 placed cities in an extent 4 wide and 1 high, cells is 100, across 20 and down 5.
    // In a very narrow extent across falls below 1 but one column remains, so down divides by at
    // least 1 to keep the number of cells near the target.
    across = std::sqrt(cells * width / height);
    down = cells / std::max(across, 1.0);
  } else if (width > 0.0) {
    across = cells;
  } else if (height > 0.0) {
    down = cells;
  }
  columns_ = static_cast<int>(std::clamp(std::ceil(across), 1.0, static_cast<double>(kMaxCellsAcross)));
  rows_ = static_cast<int>(std::clamp(std::ceil(down), 1.0, static_cast<double>(kMaxCellsAcross)));
  gridEast_ = minEast;
  gridNorth_ = minNorth;
  // A flat extent gets a cell size of 1, so that CellX and CellY never divide by zero.
  cellWidth_ = width > 0.0 ? width / columns_ : 1.0;
  cellHeight_ = height > 0.0 ? height / rows_ : 1.0;

  // Counting sort of the cities, then of the short roads, into their cells.
  const std::size_t cellCount = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
  std::vector<std::uint32_t> cellOfCity(count);
  cityStart_.assign(cellCount + 1, 0);
  for (std::uint32_t slot = 0; slot < count; ++slot) {
    if (!Finite(east_[slot], north_[slot])) continue;
    cellOfCity[slot] = static_cast<std::uint32_t>(Cell(CellX(east_[slot]), CellY(north_[slot])));
    // Counts go one entry further on, so that the running sum below turns them into starts: 2, 0
    // and 3 cities in three cells become 0, 2, 2, 5. The last entry closes the last cell.
    ++cityStart_[cellOfCity[slot] + 1];
  }
  for (std::size_t cell = 0; cell < cellCount; ++cell) cityStart_[cell + 1] += cityStart_[cell];
  cityCells_.resize(placed);
  {
    // A copy serves as the write positions, as cityStart_ itself must keep the starts for the
    // queries. Slots go in ascending, so they stay in memory order within a cell.
    std::vector<std::uint32_t> next(cityStart_.begin(), cityStart_.end() - 1);
    for (std::uint32_t slot = 0; slot < count; ++slot) {
      if (Finite(east_[slot], north_[slot])) cityCells_[next[cellOfCity[slot]]++] = slot;
    }
  }

  std::vector<std::uint32_t> cellOfRoad(roads_.size());
  roadStart_.assign(cellCount + 1, 0);
  std::size_t shortRoads = 0;
  constexpr std::uint32_t kNotShort = ~std::uint32_t{0};
  for (std::uint32_t number = 0; number < roads_.size(); ++number) {
    const RoadEnds& ends = roads_[number];
    cellOfRoad[number] = kNotShort;
    if (!Finite(east_[ends.from], north_[ends.from]) || !Finite(east_[ends.to], north_[ends.to])) {
      longRoads_.push_back(number);
      continue;
    }
    const int x0 = CellX(std::min(east_[ends.from], east_[ends.to]));
    const int x1 = CellX(std::max(east_[ends.from], east_[ends.to]));
    const int y0 = CellY(std::min(north_[ends.from], north_[ends.to]));
    const int y1 = CellY(std::max(north_[ends.from], north_[ends.to]));
    // A short road may touch two neighbouring columns and two rows, no more. PlacedRoadsMeeting
    // relies on this limit when it looks just one cell back.
    if (x1 - x0 > 1 || y1 - y0 > 1) {
      longRoads_.push_back(number);
      continue;
    }
    cellOfRoad[number] = static_cast<std::uint32_t>(Cell(x0, y0));
    ++roadStart_[cellOfRoad[number] + 1];
    ++shortRoads;
  }
  for (std::size_t cell = 0; cell < cellCount; ++cell) roadStart_[cell + 1] += roadStart_[cell];
  roadCells_.resize(shortRoads);
  std::vector<std::uint32_t> next(roadStart_.begin(), roadStart_.end() - 1);
  for (std::uint32_t number = 0; number < roads_.size(); ++number) {
    if (cellOfRoad[number] != kNotShort) roadCells_[next[cellOfRoad[number]]++] = number;
  }
  BuildGridOrder();
}

// Cities must be added before roads, since a road's ends are looked up in placeOfSlot. Placed
// cities come first, so a place below cityCells_.size() is also the index into cityCells_, and
// cityStart_ can address the ordered positions directly. The same holds for roadStart_ and
// orderedRoads_.
void MapIndex::BuildGridOrder() {
  const std::size_t count = cities_.size();
  std::vector<std::uint32_t> placeOfSlot(count);
  orderedEast_.reserve(count);
  orderedNorth_.reserve(count);
  orderedSlots_.reserve(count);
  const auto add = [&](std::uint32_t slot) {
    placeOfSlot[slot] = static_cast<std::uint32_t>(orderedEast_.size());
    orderedEast_.push_back(east_[slot]);
    orderedNorth_.push_back(north_[slot]);
    orderedSlots_.push_back(slot);
  };
  for (std::uint32_t slot : cityCells_) add(slot);
  for (std::uint32_t slot : strayCities_) add(slot);
  orderedRoads_.reserve(roads_.size());
  const auto addRoad = [&](std::uint32_t number) {
    orderedRoads_.push_back({placeOfSlot[roads_[number].from], placeOfSlot[roads_[number].to], number});
  };
  for (std::uint32_t number : roadCells_) addRoad(number);
  for (std::uint32_t number : longRoads_) addRoad(number);
}

int MapIndex::CellX(double east) const {
  const double cell = std::floor((east - gridEast_) / cellWidth_);
  // Clamped while still a double, because converting one beyond int's range is undefined and box
  // edges may be infinite. It also keeps the easternmost city in the grid: with four columns of
  // width 2 from 0, east 8 gives 4 and becomes column 3.
  return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(columns_ - 1)));
}

int MapIndex::CellY(double north) const {
  const double cell = std::floor((north - gridNorth_) / cellHeight_);
  return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(rows_ - 1)));
}

bool MapIndex::CellRange(const MapBox& box, int& x0, int& y0, int& x1, int& y1) const {
  if (columns_ == 0 || std::isnan(box.minEast) || std::isnan(box.maxEast) || std::isnan(box.minNorth) ||
      std::isnan(box.maxNorth)) {
    return false;
  }
  // Has to come before the clamping below, which would turn a box beside the grid into its edge
  // cells.
  if (box.maxEast < gridEast_ || box.minEast > gridEast_ + cellWidth_ * columns_ ||
      box.maxNorth < gridNorth_ || box.minNorth > gridNorth_ + cellHeight_ * rows_) {
    return false;
  }
  x0 = CellX(box.minEast);
  x1 = CellX(box.maxEast);
  y0 = CellY(box.minNorth);
  y1 = CellY(box.maxNorth);
  return x0 <= x1 && y0 <= y1;
}

bool MapIndex::CoversAll(const MapBox& box) const {
  // With no grid there is no position a box could miss, so the caller may take the whole network.
  if (columns_ == 0) return true;
  return box.minEast <= gridEast_ && box.maxEast >= gridEast_ + cellWidth_ * columns_ &&
         box.minNorth <= gridNorth_ && box.maxNorth >= gridNorth_ + cellHeight_ * rows_;
}

void MapIndex::CitiesIn(const MapBox& box, std::vector<std::uint32_t>& slots) const {
  const std::size_t first = slots.size();
  PlacedCitiesIn(box, slots);
  // Only the entries appended here are places to translate; what the caller had in the list before
  // stays as it was.
  for (std::size_t at = first; at < slots.size(); ++at) slots[at] = orderedSlots_[slots[at]];
}

// The cities of a cell stand in the grid order as they stand in cityCells_, the cities without a position
// after them all.
void MapIndex::PlacedCitiesIn(const MapBox& box, std::vector<std::uint32_t>& places) const {
  const auto placed = static_cast<std::uint32_t>(cityCells_.size());
  // Added before the grid is consulted, so they are reported even when the box misses it.
  for (std::uint32_t place = placed; place < orderedSlots_.size(); ++place) places.push_back(place);
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  if (!CellRange(box, x0, y0, x1, y1)) return;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const std::size_t cell = Cell(x, y);
      // Inner cells lie wholly inside the box; only the border cells need each city checked.
      const bool border = x == x0 || x == x1 || y == y0 || y == y1;
      for (std::uint32_t at = cityStart_[cell]; at < cityStart_[cell + 1]; ++at) {
        if (border && (orderedEast_[at] < box.minEast || orderedEast_[at] > box.maxEast ||
                       orderedNorth_[at] < box.minNorth || orderedNorth_[at] > box.maxNorth)) {
          continue;
        }
        places.push_back(at);
      }
    }
  }
}

void MapIndex::RoadsMeeting(const MapBox& box, std::vector<std::uint32_t>& roads) const {
  const std::size_t first = roads.size();
  PlacedRoadsMeeting(box, roads);
  for (std::size_t at = first; at < roads.size(); ++at) roads[at] = orderedRoads_[roads[at]].number;
}

// The short roads stand in the grid order as they stand in roadCells_, the long ones after them all.
void MapIndex::PlacedRoadsMeeting(const MapBox& box, std::vector<std::uint32_t>& places) const {
  const auto meets = [&](std::uint32_t place) {
    const PlacedRoad& road = orderedRoads_[place];
    const double e1 = orderedEast_[road.from];
    const double e2 = orderedEast_[road.to];
    const double n1 = orderedNorth_[road.from];
    const double n2 = orderedNorth_[road.to];
    if (!Finite(e1, n1) || !Finite(e2, n2)) return true;
    // Compares bounding boxes only, so a slanting road that passes a corner of the box without
    // crossing it is reported too.
    return std::max(e1, e2) >= box.minEast && std::min(e1, e2) <= box.maxEast &&
           std::max(n1, n2) >= box.minNorth && std::min(n1, n2) <= box.maxNorth;
  };
  const auto shortRoads = static_cast<std::uint32_t>(roadCells_.size());
  for (std::uint32_t place = shortRoads; place < orderedRoads_.size(); ++place) {
    if (meets(place)) places.push_back(place);
  }
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  if (!CellRange(box, x0, y0, x1, y1)) return;
  // A short road is filed under the cell of its box's south-west corner and reaches one cell further at most.
  for (int y = std::max(y0 - 1, 0); y <= y1; ++y) {
    for (int x = std::max(x0 - 1, 0); x <= x1; ++x) {
      const std::size_t cell = Cell(x, y);
      for (std::uint32_t at = roadStart_[cell]; at < roadStart_[cell + 1]; ++at) {
        if (meets(at)) places.push_back(at);
      }
    }
  }
}

}  // namespace velmar
