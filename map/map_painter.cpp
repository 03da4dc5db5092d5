#include "map/map_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace velmar {
namespace {

// How far beyond the area a city may stand and still show a label: half the widest name looked for.
constexpr int kLabelReachX = 256;
// How far a road's box may lie beyond the area with its length label still showing.
constexpr int kLengthReach = 48;

// Offsets from a projected point are added wide: a point can lie at the very edge of the 32-bit range, far
// outside the area, and must not wrap around into view.
int Clamped(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

platform::Rect Square(std::int64_t x, std::int64_t y) {
  return {Clamped(x - 2), Clamped(y - 2), Clamped(x + 2), Clamped(y + 2)};
}

bool Meets(const platform::Rect& rect, const platform::Rect& area) {
  return rect.left < area.right && area.left < rect.right && rect.top < area.bottom && area.top < rect.bottom;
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
  const platform::Rect area = canvas.ClientRect();
  canvas.FramedWhiteRectangle(area);
  if (scene.network == nullptr || scene.index == nullptr) return;
  textHeight_ = canvas.TextHeight();

  Project(scene);
  const bool detailed = scene.index->CityCount() <= kDetailedLimit;
  if (detailed) {
    CollectDetailed(scene);
  } else {
    CollectVisible(scene, area);
  }

  cityLabels_.assign(scene.index->CityCount(), scene.uncluttered ? 0 : kNameShown | kLevelShown);
  lengthShown_.assign(scene.index->Roads().size(), scene.uncluttered ? 0 : 1);
  if (nameWidths_.size() != scene.index->CityCount()) nameWidths_.assign(scene.index->CityCount(), -1);
  if (scene.uncluttered) PlaceLabels(scene, canvas);

  if (detailed) {
    DrawDetailed(scene, canvas);
  } else {
    DrawLayered(scene, canvas);
  }
  for (std::uint32_t slot : measuredSlots_) nameWidths_[slot] = -1;
  measuredSlots_.clear();
}

void MapPainter::Project(const MapScene& scene) {
  const MapIndex& index = *scene.index;
  points_.resize(index.CityCount());
  for (std::uint32_t slot = 0; slot < index.CityCount(); ++slot) {
    points_[slot] = {scene.projection.X(index.East(slot)), scene.projection.Y(index.North(slot))};
  }
}

void MapPainter::CollectDetailed(const MapScene& scene) {
  const MapIndex& index = *scene.index;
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
  roads_.clear();

  const platform::Rect cityReach{area.left - kLabelReachX, area.top - textHeight_ - 2,
                                 area.right + kLabelReachX, area.bottom + 20};
  const MapBox cityBox = ShownBox(scene.projection, cityReach);
  const auto cityShows = [&](std::uint32_t slot) {
    const Point p = points_[slot];
    return p.x >= cityReach.left && p.x < cityReach.right && p.y >= cityReach.top && p.y < cityReach.bottom;
  };
  if (index.CoversAll(cityBox)) {
    // The whole network is in view: in memory order, which reads the cities' marks fastest.
    for (std::uint32_t slot = 0; slot < index.CityCount(); ++slot) {
      if (cityShows(slot)) cities_.push_back(slot);
    }
  } else {
    index.CitiesIn(cityBox, cities_);
    cities_.erase(
        std::remove_if(cities_.begin(), cities_.end(), [&](std::uint32_t slot) { return !cityShows(slot); }),
        cities_.end());
  }

  const platform::Rect roadReach{area.left - kLengthReach, area.top - kLengthReach, area.right + kLengthReach,
                                 area.bottom + kLengthReach};
  const MapBox roadBox = ShownBox(scene.projection, roadReach);
  const auto roadShows = [&](std::uint32_t number) {
    const MapIndex::RoadEnds& ends = index.Roads()[number];
    const Point a = points_[ends.from];
    const Point b = points_[ends.to];
    return std::max(a.x, b.x) >= roadReach.left && std::min(a.x, b.x) < roadReach.right &&
           std::max(a.y, b.y) >= roadReach.top && std::min(a.y, b.y) < roadReach.bottom;
  };
  if (index.CoversAll(roadBox)) {
    for (std::uint32_t number = 0; number < index.Roads().size(); ++number) {
      if (roadShows(number)) roads_.push_back(number);
    }
  } else {
    index.RoadsMeeting(roadBox, roads_);
    roads_.erase(std::remove_if(roads_.begin(), roads_.end(),
                                [&](std::uint32_t number) { return !roadShows(number); }),
                 roads_.end());
  }
}

int MapPainter::NameWidth(std::uint32_t slot, const City& city, platform::Canvas& canvas) {
  if (nameWidths_[slot] < 0) {
    nameWidths_[slot] = canvas.TextWidth(city.name);
    measuredSlots_.push_back(slot);
  }
  return nameWidths_[slot];
}

platform::Rect MapPainter::NameRect(std::uint32_t slot, int width, int height) const {
  const std::int64_t x = points_[slot].x;
  const std::int64_t y = points_[slot].y;
  const int left = Clamped(x - width / 2);
  const int top = Clamped(y - 18);
  return {left, top, Clamped(std::int64_t{left} + width), Clamped(std::int64_t{top} + height)};
}

void MapPainter::PlaceLabels(const MapScene& scene, platform::Canvas& canvas) {
  const platform::Rect area = canvas.ClientRect();
  space_.Reset(area.Width(), area.Height());
  // Squares are drawn first; a label over one would hide it.
  for (std::uint32_t slot : cities_) space_.Take(Square(points_[slot].x, points_[slot].y));

  const MapIndex& index = *scene.index;
  if (scene.startCity != nullptr) PlaceCityLabels(scene, index.SlotOf(*scene.startCity), canvas);
  for (const City* city : scene.stepCities) PlaceCityLabels(scene, index.SlotOf(*city), canvas);
  for (std::uint32_t road : roads_) {
    if (index.Roads()[road].road->color == kHighlight) PlaceLength(scene, road, canvas);
  }
  for (std::uint32_t slot : cities_) PlaceCityLabels(scene, slot, canvas);
  for (std::uint32_t road : roads_) PlaceLength(scene, road, canvas);
}

void MapPainter::PlaceCityLabels(const MapScene& scene, std::uint32_t slot, platform::Canvas& canvas) {
  constexpr std::uint8_t kPlaced = 4;
  if ((cityLabels_[slot] & kPlaced) != 0) return;
  cityLabels_[slot] |= kPlaced;
  const City& city = scene.index->CityAt(slot);
  const std::int64_t x = points_[slot].x;
  const std::int64_t y = points_[slot].y;
  // The middle of a label first: where it is taken, the label is not measured at all.
  if (!city.name.empty() &&
      space_.IsFree({Clamped(x - 1), Clamped(y - 18), Clamped(x + 1), Clamped(y - 18 + textHeight_)})) {
    if (space_.TakeIfFree(NameRect(slot, NameWidth(slot, city, canvas), textHeight_)))
      cityLabels_[slot] |= kNameShown;
  }
  if (city.level >= 0) {
    const platform::Rect start{Clamped(x + 3), Clamped(y - 5), Clamped(x + 4), Clamped(y - 5 + textHeight_)};
    if (space_.IsFree(start)) {
      text_ = std::to_string(city.level);
      const platform::Rect whole{start.left, start.top,
                                 Clamped(std::int64_t{start.left} + canvas.TextWidth(text_)), start.bottom};
      if (space_.TakeIfFree(whole)) cityLabels_[slot] |= kLevelShown;
    }
  }
}

void MapPainter::PlaceLength(const MapScene& scene, std::uint32_t road, platform::Canvas& canvas) {
  if (lengthShown_[road] != 0) return;
  lengthShown_[road] = 2;  // placed, not shown
  const MapIndex::RoadEnds& ends = scene.index->Roads()[road];
  const Point from = points_[ends.from];
  const Point to = points_[ends.to];
  const int left = Clamped((std::int64_t{from.x} + to.x) / 2 - 8);
  const int top = Clamped((std::int64_t{from.y} + to.y) / 2 - 4);
  const int bottom = Clamped(std::int64_t{top} + textHeight_);
  if (!space_.IsFree({left, top, Clamped(std::int64_t{left} + 1), bottom})) return;
  text_ = std::to_string(ends.road->length);
  if (space_.TakeIfFree({left, top, Clamped(std::int64_t{left} + canvas.TextWidth(text_)), bottom})) {
    lengthShown_[road] = 1;
  }
}

void MapPainter::DrawCityLabels(const City& city, std::uint32_t slot, platform::Canvas& canvas) {
  const std::int64_t x = points_[slot].x;
  const std::int64_t y = points_[slot].y;
  if ((cityLabels_[slot] & kNameShown) != 0) {
    const int nameWidth = NameWidth(slot, city, canvas);
    canvas.DrawText(Clamped(x - nameWidth / 2), Clamped(y - 18), city.name, BLACK);
  }
  if (city.level >= 0 && (cityLabels_[slot] & kLevelShown) != 0) {
    text_ = std::to_string(city.level);
    canvas.DrawText(Clamped(x + 3), Clamped(y - 5), text_, RED);
  }
}

void MapPainter::DrawLength(const MapIndex::RoadEnds& ends, std::uint32_t road, platform::Canvas& canvas) {
  if (lengthShown_[road] != 1) return;
  const Point from = points_[ends.from];
  const Point to = points_[ends.to];
  const std::int64_t midX = (std::int64_t{from.x} + to.x) / 2;
  const std::int64_t midY = (std::int64_t{from.y} + to.y) / 2;
  text_ = std::to_string(ends.road->length);
  canvas.DrawText(Clamped(midX - 8), Clamped(midY - 4), text_, BLACK);
}

void MapPainter::DrawDetailed(const MapScene& scene, platform::Canvas& canvas) {
  const platform::Rect area = canvas.ClientRect();
  const MapIndex& index = *scene.index;
  for (std::uint32_t slot : cities_) {
    const City& city = index.CityAt(slot);
    const platform::Rect square = Square(points_[slot].x, points_[slot].y);
    if (Meets(square, area)) canvas.FillSolid(square, city.color);
    DrawCityLabels(city, slot, canvas);
  }
  for (std::uint32_t road : roads_) {
    const MapIndex::RoadEnds& ends = index.Roads()[road];
    const Point from = points_[ends.from];
    const Point to = points_[ends.to];
    // A line wholly outside the area (two pixels of pen aside) shows nothing.
    const platform::Rect box{
        Clamped(std::int64_t{std::min(from.x, to.x)} - 2), Clamped(std::int64_t{std::min(from.y, to.y)} - 2),
        Clamped(std::int64_t{std::max(from.x, to.x)} + 3), Clamped(std::int64_t{std::max(from.y, to.y)} + 3)};
    if (Meets(box, area)) {
      if (ends.road->color == kHighlight) {
        canvas.DrawLine(from.x, from.y, to.x, to.y, 2, BLACK);
      } else {
        canvas.DrawLine(from.x, from.y, to.x, to.y, 1, ends.road->color);
      }
    }
    DrawLength(ends, road, canvas);
  }
}

void MapPainter::DrawLayered(const MapScene& scene, platform::Canvas& canvas) {
  const platform::Rect area = canvas.ClientRect();
  const MapIndex& index = *scene.index;
  layer_.Reset(area.Width(), area.Height());
  for (std::uint32_t slot : cities_)
    layer_.FillRect(Square(points_[slot].x, points_[slot].y), index.CityAt(slot).color);
  if (!layer_.IsEmpty()) canvas.DrawPixels(layer_.Image());
  for (std::uint32_t slot : cities_) DrawCityLabels(index.CityAt(slot), slot, canvas);

  // Roads in one layer, the highlighted ones over the others so the tree or path stays visible.
  layer_.Reset(area.Width(), area.Height());
  for (std::uint32_t road : roads_) {
    const MapIndex::RoadEnds& ends = index.Roads()[road];
    if (ends.road->color == kHighlight) continue;
    layer_.DrawLine(points_[ends.from].x, points_[ends.from].y, points_[ends.to].x, points_[ends.to].y, 1,
                    ends.road->color);
  }
  for (std::uint32_t road : roads_) {
    const MapIndex::RoadEnds& ends = index.Roads()[road];
    if (ends.road->color != kHighlight) continue;
    layer_.DrawLine(points_[ends.from].x, points_[ends.from].y, points_[ends.to].x, points_[ends.to].y, 2,
                    BLACK);
  }
  if (!layer_.IsEmpty()) canvas.DrawPixels(layer_.Image());
  for (std::uint32_t road : roads_) DrawLength(index.Roads()[road], road, canvas);
}

}  // namespace velmar
