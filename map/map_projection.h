// From map coordinates to pixels of the map area: the fitted picture with its margins, then the zoom and pan.
#pragma once

#include <cmath>
#include <cstdint>

#include "map/map_index.h"
#include "map/view_transform.h"
#include "platform/canvas.h"

namespace velmar {

// The fraction of the box's extent left empty on each side of the fitted picture.
inline constexpr double kMapMargin = 0.1;

struct MapProjection {
  platform::Rect area;  // the map's client area
  MapBox box;           // what the fitted picture spans, margins aside
  ViewTransform view;

  // The fitted position, unrounded: the box's western edge at a twelfth of the width, its northern edge at a
  // twelfth of the height from the top.
  double FittedX(double east) const;
  double FittedY(double north) const;
  // The pixel, truncated toward zero; 0 where the quotient is not a number (a box of no extent).
  std::int32_t X(double east) const;
  std::int32_t Y(double north) const;

  // The map coordinates shown at a pixel position; not a number where the box has no extent.
  double EastAt(double x) const;
  double NorthAt(double y) const;
};

// A double as a pixel coordinate: truncated toward zero, kept within 32 bits, 0 when it is not a number.
// Inline: a big network's paint takes it for every city.
inline std::int32_t TruncateOrZero(double value) {
  if (!std::isfinite(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(value);
}

}  // namespace velmar
