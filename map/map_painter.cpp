#include "map/map_painter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <numeric>

#include "network/parallel_for.h"

namespace velmar {
namespace {

// How far beyond the area a city may stand and still show a label: half the widest name looked for.
constexpr int kLabelReachX = 256;
// How far a road's box may lie beyond the area with its length label still showing.
constexpr int kLengthReach = 48;
// How many records ahead a pass over cities or roads asks for the next record's marks.
constexpr std::ptrdiff_t kReadAhead = 16;
// The interleaved passes the squares are stamped in.
constexpr std::size_t kSpreadPasses = 8;
// The fewest items a part of a pass split over the cores takes: below that starting a thread costs more than
// it saves.
constexpr std::size_t kLeastPart = std::size_t{1} << 16;

// Offsets from a projected point are added wide: a point can lie at the very edge of the 32-bit range, far
// outside the area, and must not wrap around into view.
int Clamped(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

platform::Rect Square(std::int64_t x, std::int64_t y) {
  return {Clamped(x - 2), Clamped(y - 2), Clamped(x + 2), Clamped(y + 2)};
}

platform::Rect LabelRect(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
  return {Clamped(left), Clamped(top), Clamped(left + width), Clamped(top + height)};
}

bool Meets(const platform::Rect& rect, const platform::Rect& area) {
  return rect.left < area.right && area.left < rect.right && rect.top < area.bottom && area.top < rect.bottom;
}

bool Within(const platform::Rect& rect, const platform::Rect& area) {
  return rect.left >= area.left && rect.top >= area.top && rect.right <= area.right &&
         rect.bottom <= area.bottom;
}

// The part of the map coordinates that can show in the area widened by the margins; everything when the
// projection has no extent to invert.
MapBox ShownBox(const MapProjection& projection, const platform::Rect& widened) {
  const double east1 = projection.EastAt(widened.left);
  const double east2 = projection.EastAt(widened.right);
  const double north1 = projection.NorthAt(widened.top);
  const double north2 = projection.NorthAt(widened.bottom);
  if (!std::isfinite(east1) || !std::isfinite(east2) || !std::isfinite(north1) || !std::isfinite(north2)) {
    return {-INFINITY, INFINITY, -INFINITY, INFINITY};
  }
  return {std::min(east1, east2), std::max(east1, east2), std::min(north1, north2), std::max(north1, north2)};
}

}  // namespace

void MapPainter::Paint(const MapScene& scene, platform::Canvas& canvas) {
  area_ = canvas.ClientRect();
  canvas.FramedWhiteRectangle(area_);
  if (scene.network == nullptr || scene.index == nullptr) return;
  textHeight_ = canvas.TextHeight();
  const MapIndex& index = *scene.index;
  queue_ = scene.stepQueue;
  queuedShown_ = scene.showStep && queue_ != nullptr && queue_->QueuedCount() > 0;
  legend_.queuedRow = queuedShown_;

  const bool detailed = index.CityCount() <= kDetailedLimit;
  lengthsChecked_ = false;
  Project(scene, detailed);
  if (detailed) {
    CollectDetailed(scene);
  } else {
    CollectVisible(scene, area_);
  }
  ReadMarks(scene, detailed);

  cityLabels_.assign(index.CityCount(), scene.uncluttered ? 0 : kNameShown | kLevelShown);
  lengths_.assign(index.Roads().size(), scene.uncluttered ? kUnplaced : kLengthShown);
  if (nameWidths_.size() != index.CityCount()) nameWidths_.assign(index.CityCount(), -1);
  numberWidths_.assign(kMeasuredNumbers, -1);
  if (!detailed) {
    StampSquares(scene);
    StampRoads(scene);
    if (crowd_.Crowded()) {
      crowd_.Shade(layer_);
      crowd_.Shade(roadLayer_);
    }
  }
  firstNames_.clear();
  if (scene.uncluttered) PlaceLabels(scene, canvas, detailed);

  if (detailed) {
    DrawDetailed(scene, canvas);
  } else {
    DrawLayered(scene, canvas);
  }
  if (scene.showStep) DrawStep(scene, canvas);
  for (std::uint32_t slot : measuredSlots_) nameWidths_[slot] = -1;
  measuredSlots_.clear();
}

void MapPainter::Project(const MapScene& scene, bool exact) {
  const MapIndex& index = *scene.index;
  const std::size_t count = index.CityCount();
  points_.resize(count);
  if (exact) {
    for (std::uint32_t slot = 0; slot < count; ++slot) {
      points_[slot] = {scene.projection.X(index.East(slot)), scene.projection.Y(index.North(slot))};
    }
    return;
  }
  // Many cities: the same projection folded into one multiplication and addition per axis. It may differ
  // from the exact quotient in the last bit, which at most moves a point by a pixel where it lies on a pixel
  // edge.
  const MapProjection& projection = scene.projection;
  const double width = projection.area.right - projection.area.left;
  const double height = projection.area.bottom - projection.area.top;
  const double d = projection.box.maxEast - projection.box.minEast;
  const double m = d * kMapMargin;
  const double dn = projection.box.maxNorth - projection.box.minNorth;
  const double mn = dn * kMapMargin;
  const double zoom = projection.view.Zoom();
  const double scaleX = width / ((m + m) + d) * zoom;
  const double shiftX = (m - projection.box.minEast) * scaleX + projection.view.OffsetX();
  const double scaleY = -height / ((mn + mn) + dn) * zoom;
  const double shiftY = -(mn + projection.box.maxNorth) * scaleY + projection.view.OffsetY();
  fold_ = {scaleX, shiftX, scaleY, shiftY};
  const std::vector<double>& east = index.EastInGridOrder();
  const std::vector<double>& north = index.NorthInGridOrder();
  orderedPoints_.resize(east.size());
  // Each point on its own: the parts split over the cores write apart.
  const std::size_t parts = PartCount(count, kLeastPart);
  ParallelFor(parts, [&](std::size_t part) {
    for (std::size_t slot = PartBegin(count, parts, part); slot < PartBegin(count, parts, part + 1); ++slot) {
      const auto at = static_cast<std::uint32_t>(slot);
      points_[slot] = {TruncateOrZero(index.East(at) * scaleX + shiftX),
                       TruncateOrZero(index.North(at) * scaleY + shiftY)};
    }
    // The same points in grid order, where the cities and roads of a part of the map are read together.
    const std::size_t placed = east.size();
    for (std::size_t at = PartBegin(placed, parts, part); at < PartBegin(placed, parts, part + 1); ++at) {
      orderedPoints_[at] = {TruncateOrZero(east[at] * scaleX + shiftX),
                            TruncateOrZero(north[at] * scaleY + shiftY)};
    }
  });
}

void MapPainter::CollectDetailed(const MapScene& scene) {
  const MapIndex& index = *scene.index;
  everyRoad_ = false;
  cities_.clear();
  roads_.clear();
  for (const City* city : scene.network->Cities()) cities_.push_back(index.SlotOf(*city));
  // Only forward entries: every road is drawn once, in the direction the mileage file wrote it.
  const std::vector<MapIndex::RoadEnds>& all = index.Roads();
  for (const City* city : scene.network->Cities()) {
    for (const Road* road : city->roads) {
      if (!road->forward) continue;
      const auto found =
          std::lower_bound(all.begin(), all.end(), road, [](const MapIndex::RoadEnds& ends, const Road* r) {
            return std::less<const Road*>()(ends.road, r);
          });
      roads_.push_back(static_cast<std::uint32_t>(found - all.begin()));
    }
  }
}

void MapPainter::CollectVisible(const MapScene& scene, const platform::Rect& area) {
  const MapIndex& index = *scene.index;
  cities_.clear();
  cityPlaces_.clear();
  roads_.clear();
  roadPlaces_.clear();

  const platform::Rect cityReach{area.left - kLabelReachX, area.top - textHeight_ - 2,
                                 area.right + kLabelReachX, area.bottom + 20};
  const MapBox cityBox = ShownBox(scene.projection, cityReach);
  if (index.CoversAll(cityBox)) {
    // The whole network is in view: in memory order, which reads the cities' marks fastest.
    cities_.resize(index.CityCount());
    std::iota(cities_.begin(), cities_.end(), 0u);
  } else {
    // Part of the map: its cities read where they stand together, in grid order.
    index.PlacedCitiesIn(cityBox, cityPlaces_);
    cityPlaces_.erase(std::remove_if(cityPlaces_.begin(), cityPlaces_.end(),
                                     [&](std::uint32_t place) {
                                       const Point p = orderedPoints_[place];
                                       return p.x < cityReach.left || p.x >= cityReach.right ||
                                              p.y < cityReach.top || p.y >= cityReach.bottom;
                                     }),
                      cityPlaces_.end());
    cities_.resize(cityPlaces_.size());
    for (std::size_t at = 0; at < cityPlaces_.size(); ++at)
      cities_[at] = index.SlotInGridOrder(cityPlaces_[at]);
  }

  const platform::Rect roadReach{area.left - kLengthReach, area.top - kLengthReach, area.right + kLengthReach,
                                 area.bottom + kLengthReach};
  const MapBox roadBox = ShownBox(scene.projection, roadReach);
  everyRoad_ = index.CoversAll(roadBox);
  if (everyRoad_) {
    roads_.resize(index.Roads().size());
    std::iota(roads_.begin(), roads_.end(), 0u);
  } else {
    const std::vector<MapIndex::PlacedRoad>& ordered = index.RoadsInGridOrder();
    index.PlacedRoadsMeeting(roadBox, roadPlaces_);
    roadPlaces_.erase(std::remove_if(roadPlaces_.begin(), roadPlaces_.end(),
                                     [&](std::uint32_t place) {
                                       const Point a = orderedPoints_[ordered[place].from];
                                       const Point b = orderedPoints_[ordered[place].to];
                                       return std::max(a.x, b.x) < roadReach.left ||
                                              std::min(a.x, b.x) >= roadReach.right ||
                                              std::max(a.y, b.y) < roadReach.top ||
                                              std::min(a.y, b.y) >= roadReach.bottom;
                                     }),
                      roadPlaces_.end());
    roads_.resize(roadPlaces_.size());
    for (std::size_t at = 0; at < roadPlaces_.size(); ++at) roads_[at] = ordered[roadPlaces_[at]].number;
  }
}

void MapPainter::ReadMarks(const MapScene& scene, bool cities) {
  const MapIndex& index = *scene.index;
  if (cities) {
    colors_.resize(index.CityCount());
    for (std::uint32_t slot : cities_) colors_[slot] = SquareColor(index.CityAt(slot));
  }
  const std::vector<MapIndex::RoadEnds>& all = index.Roads();
  roadColors_.resize(all.size());
  const std::size_t words = (all.size() + 63) / 64;
  highlighted_.assign(words, 0);
  // The roads to read, by number: read in number order, their entries and colours stream through memory
  // however the roads in view were found (in grid order they lie all over it).
  inView_.assign(words, 0);
  if (everyRoad_) {
    std::fill(inView_.begin(), inView_.end(), ~std::uint64_t{0});
    if (all.size() % 64 != 0) inView_.back() = (std::uint64_t{1} << (all.size() % 64)) - 1;
  } else {
    for (std::uint32_t road : roads_) inView_[road / 64] |= std::uint64_t{1} << (road % 64);
  }
  // Each part keeps whether its roads not highlighted share one colour, and which.
  struct PartMarks {
    bool plain = true;
    Color color = kHighlight;  // none seen yet
    bool anyHighlighted = false;
  };
  const std::size_t parts = PartCount(words, kLeastPart / 64);
  std::vector<PartMarks> marks(parts);
  ParallelFor(parts, [&](std::size_t part) {
    PartMarks mine;  // kept here, not in marks: the parts' entries share a cache line
    for (std::size_t word = PartBegin(words, parts, part); word < PartBegin(words, parts, part + 1); ++word) {
      std::uint64_t wanted = inView_[word];
      std::uint64_t lit = 0;
      while (wanted != 0) {
        const int bit = __builtin_ctzll(wanted);
        wanted &= wanted - 1;
        const std::size_t number = word * 64 + static_cast<std::size_t>(bit);
        if (number + kReadAhead < all.size()) __builtin_prefetch(&all[number + kReadAhead].road->color);
        const Color color = all[number].road->color;
        roadColors_[number] = color;
        if (color == kHighlight) {
          lit |= std::uint64_t{1} << bit;
          continue;
        }
        if (mine.color == kHighlight) mine.color = color;
        mine.plain = mine.plain && color == mine.color;
      }
      highlighted_[word] = lit;
      mine.anyHighlighted = mine.anyHighlighted || lit != 0;
    }
    marks[part] = mine;
  });
  // One colour over all the parts: each part's own, and all of them the same.
  plainRoads_ = true;
  Color plain = kHighlight;
  anyHighlighted_ = false;
  for (const PartMarks& part : marks) {
    anyHighlighted_ = anyHighlighted_ || part.anyHighlighted;
    if (part.color == kHighlight) continue;
    if (plain == kHighlight) plain = part.color;
    plainRoads_ = plainRoads_ && part.plain && part.color == plain;
  }
  plainColor_ = plain;
}

int MapPainter::NameWidth(std::uint32_t slot, const City& city, platform::Canvas& canvas) {
  if (nameWidths_[slot] < 0) {
    nameWidths_[slot] = canvas.TextWidth(city.name);
    measuredSlots_.push_back(slot);
  }
  return nameWidths_[slot];
}

bool MapPainter::MayPlace(int x, int top, int height) const {
  if (x < area_.left || top < area_.top || x >= area_.right || top >= area_.bottom) return false;
  if (space_.IsTaken(x - area_.left, top - area_.top)) return false;
  return space_.IsFree({x - area_.left, top - area_.top, x - area_.left + 1, top - area_.top + height});
}

int MapPainter::NumberWidth(std::int64_t number, platform::Canvas& canvas) {
  if (number >= 0 && number < static_cast<std::int64_t>(numberWidths_.size())) {
    std::int32_t& width = numberWidths_[static_cast<std::size_t>(number)];
    if (width < 0) width = canvas.TextWidth(std::to_string(number));
    return width;
  }
  return canvas.TextWidth(std::to_string(number));
}

void MapPainter::StampSquares(const MapScene& scene) {
  const MapIndex& index = *scene.index;
  space_.Reset(area_.Width(), area_.Height());
  layer_.Reset(area_.Width(), area_.Height());
  // Every city in view counts towards the crowd on its pixel; the levels, where a walk highlighted roads, of
  // the cities whose squares show, read with their colour.
  crowd_.Reset(area_.Width(), area_.Height());
  Color lastColor = kGreen;
  std::uint32_t lastPixel = PixelLayer::Opaque(lastColor);
  // Front to back: each pixel is written once, by the first square to reach it, and a square wholly under
  // those before it is passed over without reading its city at all. Neighbouring records are often
  // neighbours on the map, so the list is taken in kSpreadPasses interleaved passes (every kSpreadPasses-th
  // entry, then the ones after those...): the first pass covers the map with squares far apart, and most of
  // the later ones are skipped, while each pass still reads memory in order.
  const std::size_t count = cities_.size();
  const bool byPlace = !cityPlaces_.empty();
  // Part of the map: the marks of its cities in drawing order are read on all cores first, as reading them
  // in the loop below, one city record after another from all over memory, is what would take the time. The
  // whole map is read in memory order, where the loop reads only the cities whose squares show.
  squareMarks_.resize(byPlace ? count : 0);
  const std::size_t parts = byPlace ? PartCount(count, kLeastPart) : 0;
  ParallelFor(parts, [&](std::size_t part) {
    const std::size_t end = PartBegin(count, parts, part + 1);
    for (std::size_t at = PartBegin(count, parts, part); at < end; ++at) {
      if (at + kReadAhead < end) __builtin_prefetch(&index.CityAt(cities_[at + kReadAhead]).color);
      const City& city = index.CityAt(cities_[at]);
      squareMarks_[at] = {SquareColor(city), anyHighlighted_ ? city.level : -1};
    }
  });
  for (std::size_t pass = 0; pass < kSpreadPasses; ++pass) {
    for (std::size_t at = pass; at < count; at += kSpreadPasses) {
      const std::uint32_t slot = cities_[at];
      const Point point = byPlace ? orderedPoints_[cityPlaces_[at]] : points_[slot];
      const std::int64_t x = std::int64_t{point.x} - area_.left;
      const std::int64_t y = std::int64_t{point.y} - area_.top;
      if (x < -1 || y < -1 || x > area_.Width() + 1 || y > area_.Height() + 1)
        continue;  // nothing of it shows
      if (space_.IsSquareCovered(static_cast<int>(x), static_cast<int>(y))) {
        crowd_.Add(x, y, -1);
        continue;
      }
      const platform::Rect square{static_cast<int>(std::max<std::int64_t>(x - 2, 0)),
                                  static_cast<int>(std::max<std::int64_t>(y - 2, 0)),
                                  static_cast<int>(std::min<std::int64_t>(x + 2, area_.Width())),
                                  static_cast<int>(std::min<std::int64_t>(y + 2, area_.Height()))};
      SquareMarks marks;
      if (byPlace) {
        marks = squareMarks_[at];
      } else {
        if (at + kSpreadPasses * kReadAhead < count)
          __builtin_prefetch(&index.CityAt(cities_[at + kSpreadPasses * kReadAhead]).color);
        const City& city = index.CityAt(slot);
        marks = {SquareColor(city), anyHighlighted_ ? city.level : -1};
      }
      crowd_.Add(x, y, marks.level);
      const Color color = marks.color;
      if (color != lastColor) {
        lastColor = color;
        lastPixel = PixelLayer::Opaque(color);
      }
      for (int row = square.top; row < square.bottom; ++row) {
        for (int column = square.left; column < square.right; ++column) {
          if (!space_.IsTaken(column, row)) layer_.Set(column, row, lastPixel);
        }
      }
      space_.Take(square);
    }
  }
  crowd_.Finish();
}

void MapPainter::StampRoads(const MapScene& scene) {
  const MapIndex& index = *scene.index;
  roadLayer_.Reset(area_.Width(), area_.Height());
  // Where cities crowd, the highlighted roads are marked to be drawn by their levels.
  const std::uint32_t black = crowd_.Crowded() ? CrowdShade::kMarkedPixel : PixelLayer::Opaque(kBlack);
  const std::vector<MapIndex::PlacedRoad>& ordered = index.RoadsInGridOrder();
  const auto isHighlighted = [&](std::uint32_t number) {
    return (highlighted_[number / 64] >> (number % 64)) & 1;
  };
  // Where the first pixel of a road's length is taken by a square now it stays taken: placing the lengths
  // need not read those roads' ends again. Only the few that may fit are noted.
  lengthsChecked_ = scene.uncluttered;
  if (lengthsChecked_) lengthMayFit_.assign(highlighted_.size(), 0);
  const auto noteLength = [&](std::uint32_t number, Point from, Point to) {
    if (!lengthsChecked_) return;
    const std::int64_t left = (std::int64_t{from.x} + to.x) / 2 - 8;
    const std::int64_t top = (std::int64_t{from.y} + to.y) / 2 - 4;
    if (MayPlace(Clamped(left), Clamped(top), textHeight_)) {
      std::atomic_ref<std::uint64_t>(lengthMayFit_[number / 64])
          .fetch_or(std::uint64_t{1} << (number % 64), std::memory_order_relaxed);
    }
  };
  if (plainRoads_) {
    // Every road not highlighted in one colour, the highlighted ones over them in black: any order draws the
    // same pixels, so the roads are drawn on all cores, each part taking the roads cell by cell, their ends
    // read from the grid-ordered positions next to each other instead of from all over the city list. Every
    // road, or those of the part of the map in view, in the order they were found (grid order too).
    const std::size_t count = everyRoad_ ? ordered.size() : roadPlaces_.size();
    const auto placed = [&](std::size_t at) -> const MapIndex::PlacedRoad& {
      return everyRoad_ ? ordered[at] : ordered[roadPlaces_[at]];
    };
    const std::uint32_t plain = PixelLayer::Opaque(plainColor_);
    const std::size_t parts = PartCount(count, kLeastPart);
    std::vector<std::uint8_t> drew(parts, 0);
    std::vector<std::uint8_t> lit(parts, 0);
    // Each part notes what it did once, at its end: the flags of all parts share a cache line.
    ParallelFor(parts, [&](std::size_t part) {
      bool drewHere = false;
      bool litHere = false;
      for (std::size_t at = PartBegin(count, parts, part); at < PartBegin(count, parts, part + 1); ++at) {
        const MapIndex::PlacedRoad& road = placed(at);
        const Point from = orderedPoints_[road.from];
        const Point to = orderedPoints_[road.to];
        noteLength(road.number, from, to);
        if (isHighlighted(road.number)) {
          litHere = true;
          continue;
        }
        drewHere = roadLayer_.DrawLineShared(from.x, from.y, to.x, to.y, 1, plain) || drewHere;
      }
      drew[part] = drewHere;
      lit[part] = litHere;
    });
    // The highlighted roads over the others, so the tree or path stays visible.
    if (std::find(lit.begin(), lit.end(), 1) != lit.end()) {
      ParallelFor(parts, [&](std::size_t part) {
        bool drewHere = false;
        for (std::size_t at = PartBegin(count, parts, part); at < PartBegin(count, parts, part + 1); ++at) {
          const MapIndex::PlacedRoad& road = placed(at);
          if (!isHighlighted(road.number)) continue;
          const Point from = orderedPoints_[road.from];
          const Point to = orderedPoints_[road.to];
          drewHere = roadLayer_.DrawLineShared(from.x, from.y, to.x, to.y, 2, black) || drewHere;
        }
        if (drewHere) drew[part] = 1;
      });
    }
    if (std::find(drew.begin(), drew.end(), 1) != drew.end()) roadLayer_.MarkDrawn();
    return;
  }
  // Roads of several colours: in the order of their numbers (a later one over an earlier one), or in view
  // in the order they were found.
  const auto eachRoad = [&](auto&& draw) {
    if (!everyRoad_) {
      for (std::size_t at = 0; at < roadPlaces_.size(); ++at) {
        const MapIndex::PlacedRoad& road = ordered[roadPlaces_[at]];
        draw(road.number, orderedPoints_[road.from], orderedPoints_[road.to]);
      }
    } else {
      for (std::uint32_t number : roads_) {
        const MapIndex::RoadEnds& ends = index.Roads()[number];
        draw(number, points_[ends.from], points_[ends.to]);
      }
    }
  };
  Color lastColor = kGreen;
  std::uint32_t lastPixel = PixelLayer::Opaque(lastColor);
  bool anyHighlighted = false;
  eachRoad([&](std::uint32_t number, Point from, Point to) {
    noteLength(number, from, to);
    if (isHighlighted(number)) {
      anyHighlighted = true;
      return;
    }
    if (roadColors_[number] != lastColor) {
      lastColor = roadColors_[number];
      lastPixel = PixelLayer::Opaque(lastColor);
    }
    roadLayer_.DrawLinePixel(from.x, from.y, to.x, to.y, 1, lastPixel);
  });
  // The highlighted roads over the others, so the tree or path stays visible.
  if (anyHighlighted) {
    eachRoad([&](std::uint32_t number, Point from, Point to) {
      if (isHighlighted(number)) roadLayer_.DrawLinePixel(from.x, from.y, to.x, to.y, 2, black);
    });
  }
}

void MapPainter::PlaceLabels(const MapScene& scene, platform::Canvas& canvas, bool takeSquares) {
  if (takeSquares) {
    space_.Reset(area_.Width(), area_.Height());
    // Squares are drawn first; a label over one would hide it.
    for (std::uint32_t slot : cities_)
      space_.TakeSquare(points_[slot].x - area_.left, points_[slot].y - area_.top);
  }

  labels_.Reset(area_.Width(), area_.Height());
  if (scene.showStep) TakeStepSpace(scene, canvas);
  const MapIndex& index = *scene.index;
  firstSlots_.clear();
  if (scene.startCity != nullptr) firstSlots_.push_back(index.SlotOf(*scene.startCity));
  for (const City* city : scene.stepCities) firstSlots_.push_back(index.SlotOf(*city));
  PlaceFirstLabels(scene, canvas);
  // A length whose place a square took is left out here, without a call for each of a million roads.
  const auto place = [&](std::uint32_t road) {
    if (lengthsChecked_ && ((lengthMayFit_[road / 64] >> (road % 64)) & 1) == 0) {
      if (lengths_[road] == kUnplaced) lengths_[road] = kLengthLeftOut;
      return;
    }
    PlaceLength(scene, road, canvas);
  };
  // The highlighted roads' bits, not their colours: read by number in grid order, the bits stay in the cache.
  for (std::uint32_t road : roads_) {
    if ((highlighted_[road / 64] >> (road % 64)) & 1) place(road);
  }
  for (std::size_t at = 0; at < cities_.size(); ++at) {
    // Part of the map: where neither label's first column is free, as under most squares of a crowded map,
    // the city is passed over with its point read in grid order.
    if (!cityPlaces_.empty()) {
      const Point p = orderedPoints_[cityPlaces_[at]];
      if (!MayPlace(Clamped(p.x), Clamped(std::int64_t{p.y} - 18), textHeight_) &&
          !MayPlace(Clamped(std::int64_t{p.x} + 3), Clamped(std::int64_t{p.y} - 5), textHeight_))
        continue;
    }
    PlaceCityLabels(scene, cities_[at], canvas);
  }
  for (std::uint32_t road : roads_) place(road);
}

// The start city and the step's cities are named whatever squares lie under their labels, so that they
// can always be read; only the legend and each other's labels keep them out. Their names go first, each in
// the first free one of a few places around its square, then their levels: at a small zoom these cities
// often stand a pixel or two apart, and one's level or name would keep the next one's name out.
void MapPainter::PlaceFirstLabels(const MapScene& scene, platform::Canvas& canvas) {
  const auto take = [&](const platform::Rect& rect) {
    if (!Within(rect, area_) || !labels_.TakeIfFree(rect)) return false;
    space_.Take(rect);
    return true;
  };
  for (const std::uint32_t slot : firstSlots_) {
    if ((cityLabels_[slot] & kPlaced) != 0) continue;
    cityLabels_[slot] |= kPlaced;
    const City& city = scene.index->CityAt(slot);
    if (city.name.empty()) continue;
    const std::int64_t x = points_[slot].x;
    const std::int64_t y = points_[slot].y;
    const std::int64_t width = NameWidth(slot, city, canvas);
    const std::int64_t height = textHeight_;
    // Above the square as every name, then below it, right of it, left of it, and a line further off.
    const std::int64_t places[][2] = {{x - width / 2, y - 18},          {x - width / 2, y + 4},
                                      {x + 4, y - height / 2},          {x - 4 - width, y - height / 2},
                                      {x - width / 2, y - 18 - height}, {x - width / 2, y + 4 + height}};
    for (std::size_t k = 0; k < std::size(places); ++k) {
      if (!take(LabelRect(places[k][0], places[k][1], width, height))) continue;
      cityLabels_[slot] |= kNameShown;
      if (k > 0) firstNames_.push_back({slot, Clamped(places[k][0]), Clamped(places[k][1])});
      break;
    }
  }
  for (const std::uint32_t slot : firstSlots_) {
    const City& city = scene.index->CityAt(slot);
    if ((cityLabels_[slot] & kLevelShown) != 0 || city.level < 0) continue;
    const std::int64_t x = points_[slot].x;
    const std::int64_t y = points_[slot].y;
    if (take(LabelRect(x + 3, y - 5, NumberWidth(city.level, canvas), textHeight_)))
      cityLabels_[slot] |= kLevelShown;
  }
}

// A label is placed only whole inside the area and over nothing taken; where its first pixel is taken
// already, it is not even measured.
void MapPainter::PlaceCityLabels(const MapScene& scene, std::uint32_t slot, platform::Canvas& canvas) {
  if ((cityLabels_[slot] & kPlaced) != 0) return;
  cityLabels_[slot] |= kPlaced;
  const std::int64_t x = points_[slot].x;
  const std::int64_t y = points_[slot].y;
  const auto take = [&](const platform::Rect& rect) {
    return Within(rect, area_) && space_.TakeIfFree(rect);
  };
  // The name is centred above the square: its middle column is where it starts to be looked at.
  if (MayPlace(Clamped(x), Clamped(y - 18), textHeight_) && !scene.index->CityAt(slot).name.empty()) {
    const City& city = scene.index->CityAt(slot);
    const int width = NameWidth(slot, city, canvas);
    if (take(LabelRect(x - width / 2, y - 18, width, textHeight_))) cityLabels_[slot] |= kNameShown;
  }
  if (MayPlace(Clamped(x + 3), Clamped(y - 5), textHeight_) && scene.index->CityAt(slot).level >= 0) {
    const std::int32_t level = scene.index->CityAt(slot).level;
    if (take(LabelRect(x + 3, y - 5, NumberWidth(level, canvas), textHeight_)))
      cityLabels_[slot] |= kLevelShown;
  }
}

void MapPainter::PlaceLength(const MapScene& scene, std::uint32_t road, platform::Canvas& canvas) {
  if (lengths_[road] != kUnplaced) return;
  lengths_[road] = kLengthLeftOut;
  const MapIndex::RoadEnds& ends = scene.index->Roads()[road];
  const Point from = points_[ends.from];
  const Point to = points_[ends.to];
  const std::int64_t left = (std::int64_t{from.x} + to.x) / 2 - 8;
  const std::int64_t top = (std::int64_t{from.y} + to.y) / 2 - 4;
  if (!MayPlace(Clamped(left), Clamped(top), textHeight_)) return;
  const platform::Rect rect = LabelRect(left, top, NumberWidth(ends.road->length, canvas), textHeight_);
  if (Within(rect, area_) && space_.TakeIfFree(rect)) lengths_[road] = kLengthShown;
}

void MapPainter::DrawCityLabels(const MapScene& scene, std::uint32_t slot, platform::Canvas& canvas) {
  const std::uint8_t shown = cityLabels_[slot];
  if ((shown & (kNameShown | kLevelShown)) == 0) return;
  const std::int64_t x = points_[slot].x;
  const std::int64_t y = points_[slot].y;
  const City& city = scene.index->CityAt(slot);
  const bool level = city.level >= 0 && (shown & kLevelShown) != 0;
  if ((shown & kNameShown) != 0) {
    const int nameWidth = NameWidth(slot, city, canvas);
    int left = Clamped(x - nameWidth / 2);
    int top = Clamped(y - 18);
    for (const FirstName& moved : firstNames_) {
      if (moved.slot != slot) continue;
      left = moved.left;
      top = moved.top;
    }
    canvas.DrawText(left, top, city.name, kBlack);
  }
  if (level) {
    text_ = std::to_string(city.level);
    canvas.DrawText(Clamped(x + 3), Clamped(y - 5), text_, kRed);
  }
}

void MapPainter::DrawLength(const MapIndex::RoadEnds& ends, std::uint32_t road, platform::Canvas& canvas) {
  if (lengths_[road] != kLengthShown) return;
  const Point from = points_[ends.from];
  const Point to = points_[ends.to];
  const std::int64_t midX = (std::int64_t{from.x} + to.x) / 2;
  const std::int64_t midY = (std::int64_t{from.y} + to.y) / 2;
  text_ = std::to_string(ends.road->length);
  canvas.DrawText(Clamped(midX - 8), Clamped(midY - 4), text_, kBlack);
}

void MapPainter::DrawDetailed(const MapScene& scene, platform::Canvas& canvas) {
  const MapIndex& index = *scene.index;
  for (std::uint32_t slot : cities_) {
    const platform::Rect square = Square(points_[slot].x, points_[slot].y);
    if (Meets(square, area_)) canvas.FillSolid(square, colors_[slot]);
    DrawCityLabels(scene, slot, canvas);
  }
  for (std::uint32_t road : roads_) {
    const MapIndex::RoadEnds& ends = index.Roads()[road];
    const Point from = points_[ends.from];
    const Point to = points_[ends.to];
    // A line wholly outside the area (two pixels of pen aside) shows nothing.
    const platform::Rect box{
        Clamped(std::int64_t{std::min(from.x, to.x)} - 2), Clamped(std::int64_t{std::min(from.y, to.y)} - 2),
        Clamped(std::int64_t{std::max(from.x, to.x)} + 3), Clamped(std::int64_t{std::max(from.y, to.y)} + 3)};
    if (Meets(box, area_)) {
      if (roadColors_[road] == kHighlight) {
        canvas.DrawLine(from.x, from.y, to.x, to.y, 2, kBlack);
      } else {
        canvas.DrawLine(from.x, from.y, to.x, to.y, 1, roadColors_[road]);
      }
    }
    DrawLength(ends, road, canvas);
  }
}

void MapPainter::DrawLayered(const MapScene& scene, platform::Canvas& canvas) {
  const MapIndex& index = *scene.index;
  // The squares are in the layer already (StampSquares).
  if (!layer_.IsEmpty()) canvas.DrawPixels(layer_.Image());
  for (std::uint32_t slot : cities_) DrawCityLabels(scene, slot, canvas);

  if (!roadLayer_.IsEmpty()) canvas.DrawPixels(roadLayer_.Image());
  for (std::uint32_t road : roads_) DrawLength(index.Roads()[road], road, canvas);
}

// The legend and the step's city cover what is under them: no label goes there.
void MapPainter::TakeStepSpace(const MapScene& scene, platform::Canvas& canvas) {
  const platform::Rect legend = legend_.Place(canvas, area_);
  const platform::Rect taken{legend.left - area_.left, legend.top - area_.top, legend.right - area_.left,
                             legend.bottom - area_.top};
  space_.Take(taken);
  labels_.Take(taken);
  if (scene.stepCity == nullptr) return;
  const Point p = points_[scene.index->SlotOf(*scene.stepCity)];
  const std::int64_t x = std::int64_t{p.x} - area_.left;
  const std::int64_t y = std::int64_t{p.y} - area_.top;
  space_.Take({Clamped(x - 3), Clamped(y - 3), Clamped(x + 3), Clamped(y + 3)});
}

// Over everything else, so the step shows whatever lies there: the road (its far end's square, its length
// and its ends' labels drawn again over it), the city's square two pixels wider each way, then the legend.
void MapPainter::DrawStep(const MapScene& scene, platform::Canvas& canvas) {
  const MapIndex& index = *scene.index;
  if (scene.stepCity != nullptr) {
    const Point to = points_[index.SlotOf(*scene.stepCity)];
    if (scene.stepRoad != nullptr && scene.stepRoadEnd != nullptr) {
      const Point from = points_[index.SlotOf(*scene.stepRoadEnd)];
      canvas.DrawLine(from.x, from.y, to.x, to.y, 3, kStepColor);
      const platform::Rect square = Square(from.x, from.y);
      if (Meets(square, area_)) canvas.FillSolid(square, SquareColor(*scene.stepRoadEnd));
      // The road's length and its ends' labels stay readable over it.
      const std::vector<MapIndex::RoadEnds>& all = index.Roads();
      const Road* forward = scene.stepRoad->forward ? scene.stepRoad : &scene.stepRoad->Twin();
      const auto found = std::lower_bound(all.begin(), all.end(), forward,
                                          [](const MapIndex::RoadEnds& ends, const Road* r) {
                                            return std::less<const Road*>()(ends.road, r);
                                          });
      if (found != all.end() && found->road == forward)
        DrawLength(*found, static_cast<std::uint32_t>(found - all.begin()), canvas);
      DrawCityLabels(scene, index.SlotOf(*scene.stepRoadEnd), canvas);
      DrawCityLabels(scene, index.SlotOf(*scene.stepCity), canvas);
    }
    const platform::Rect wide{Clamped(std::int64_t{to.x} - 3), Clamped(std::int64_t{to.y} - 3),
                              Clamped(std::int64_t{to.x} + 3), Clamped(std::int64_t{to.y} + 3)};
    if (Meets(wide, area_)) canvas.FillSolid(wide, kStepColor);
  }
  legend_.Draw(canvas, area_);
}

}  // namespace velmar
