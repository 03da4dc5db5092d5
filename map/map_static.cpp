/*
 * Stretches the longitude and latitude box, with a margin on each side, over the client rectangle
 * to get pixels; Paint refreshes that rectangle, so a projection made before it uses the earlier
 * size.
 */
#include "map/map_static.h"

#include <cmath>

namespace velmar {
namespace {

std::int32_t TruncateOrZero(double value) {
  // Has to come first: NaN fails both comparisons below, and casting it to an integer is
  // undefined.
  if (!std::isfinite(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t CMapStatic::ProjectX(double longitude) const {
  const double width = clientRect.right - clientRect.left;
  const double d = maxLongitude - minLongitude;
  const double m = d * MAP_MARGIN;
  // When both longitude limits are equal the divisor is 0, and the non-finite quotient becomes
  // pixel 0.
  return TruncateOrZero(((longitude - minLongitude) + m) * width / ((m + m) + d));
}

std::int32_t CMapStatic::ProjectY(double latitude) const {
  const double height = clientRect.bottom - clientRect.top;
  const double d = maxLatitude - minLatitude;
  const double m = d * MAP_MARGIN;
  return TruncateOrZero(height * ((m + maxLatitude) - latitude) / ((m + m) + d));
}

void CMapStatic::Paint(platform::Canvas& canvas) {
  clientRect = canvas.ClientRect();
  canvas.FramedWhiteRectangle(clientRect);
  if (cityList == nullptr) return;
  // TODO: cities, roads and levels.
}

}  // namespace velmar
