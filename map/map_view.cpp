#include "map/map_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace velmar {
namespace {

std::int32_t TruncateOrZero(double value) {
  if (!std::isfinite(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(value);
}

// Offsets from a projected point are added wide: a point can lie at the very edge of the 32-bit range, far
// outside the area, and must not wrap around into view.
int Clamped(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

}  // namespace

std::int32_t MapView::ProjectLongitude(double longitude, const platform::Rect& area, double minLongitude,
                                       double maxLongitude) {
  const double width = area.right - area.left;
  const double d = maxLongitude - minLongitude;
  const double m = d * kMapMargin;
  return TruncateOrZero(((longitude - minLongitude) + m) * width / ((m + m) + d));
}

std::int32_t MapView::ProjectLatitude(double latitude, const platform::Rect& area, double minLatitude,
                                      double maxLatitude) {
  const double height = area.bottom - area.top;
  const double d = maxLatitude - minLatitude;
  const double m = d * kMapMargin;
  return TruncateOrZero(height * ((m + maxLatitude) - latitude) / ((m + m) + d));
}

std::int32_t MapView::ProjectX(double longitude) const {
  return ProjectLongitude(longitude, clientRect, minLongitude, maxLongitude);
}

std::int32_t MapView::ProjectY(double latitude) const {
  return ProjectLatitude(latitude, clientRect, minLatitude, maxLatitude);
}

void MapView::Paint(platform::Canvas& canvas) {
  clientRect = canvas.ClientRect();
  canvas.FramedWhiteRectangle(clientRect);
  if (cityList == nullptr) return;

  // Each city's point, by its position in the city list, so that a road finds its ends without a search.
  const std::vector<City*>& cities = cityList->Cities();
  std::vector<Point> points(cities.size());
  if (citiesPlaced_) {
    for (const City* city : cities) {
      points[city->index] = {ProjectX(city->longitude), ProjectY(city->latitude)};
    }
  } else {
    // No city has a position: the cities stand evenly on a circle, the head at the top and the others
    // clockwise in list order; a lone city stands in the centre. The circle is projected like real
    // coordinates, with the same margins, from a box that is as much wider than high as the area is, so the
    // circle stays round.
    const double width = clientRect.Width();
    const double height = clientRect.Height();
    const double halfWidth = width > height && height > 0 ? width / height : 1.0;
    const double halfHeight = height > width && width > 0 ? height / width : 1.0;
    const double count = static_cast<double>(cities.size());
    for (const City* city : cities) {
      double east = 0.0;
      double north = 0.0;
      if (cities.size() > 1) {
        const double angle = 2.0 * std::numbers::pi * static_cast<double>(city->index) / count;
        east = std::sin(angle);
        north = std::cos(angle);
      }
      points[city->index] = {ProjectLongitude(east, clientRect, -halfWidth, halfWidth),
                             ProjectLatitude(north, clientRect, -halfHeight, halfHeight)};
    }
  }

  for (const City* city : cities) {
    const Point p = points[city->index];
    const std::int64_t x = p.x;
    const std::int64_t y = p.y;
    canvas.FillSolid({Clamped(x - 2), Clamped(y - 2), Clamped(x + 2), Clamped(y + 2)}, city->color);
    const int nameWidth = canvas.TextWidth(city->name);
    canvas.DrawText(Clamped(x - nameWidth / 2), Clamped(y - 18), city->name, BLACK);
    if (city->level >= 0) canvas.DrawText(Clamped(x + 3), Clamped(y - 5), std::to_string(city->level), RED);
  }

  // Only forward entries: every road is drawn once, in the direction the mileage file wrote it.
  for (const City* city : cities) {
    for (const Road* road : city->roads) {
      if (!road->forward) continue;
      const Point from = points[road->from->index];
      const Point to = points[road->to->index];
      if (road->color == kHighlight) {
        canvas.DrawLine(from.x, from.y, to.x, to.y, 2, BLACK);
      } else {
        canvas.DrawLine(from.x, from.y, to.x, to.y, 1, road->color);
      }
      const std::int64_t midX = (std::int64_t{from.x} + to.x) / 2;
      const std::int64_t midY = (std::int64_t{from.y} + to.y) / 2;
      canvas.DrawText(Clamped(midX - 8), Clamped(midY - 4), std::to_string(road->length), BLACK);
    }
  }
}

}  // namespace velmar
