/*
 * Maps coordinates to pixels in two stages, the fitted picture and then the view's zoom and pan,
 * and maps pixels back by undoing the stages in reverse order.
 */
#include "map/map_projection.h"

#include <cmath>

namespace velmar {

// For a box from 0 to 10 and a width of 120, m is 1, so east 0 gives 10 and east 10 gives 110.
double MapProjection::FittedX(double east) const {
  const double width = area.right - area.left;
  const double d = box.maxEast - box.minEast;
  const double m = d * kMapMargin;
  return ((east - box.minEast) + m) * width / ((m + m) + d);
}

double MapProjection::FittedY(double north) const {
  const double height = area.bottom - area.top;
  const double d = box.maxNorth - box.minNorth;
  const double m = d * kMapMargin;
  // Subtracting north from the top edge turns the axis over, as pixel y grows downward.
  return height * ((m + box.maxNorth) - north) / ((m + m) + d);
}

std::int32_t MapProjection::X(double east) const {
  return TruncateOrZero(view.ToScreenX(FittedX(east)));
}

std::int32_t MapProjection::Y(double north) const {
  return TruncateOrZero(view.ToScreenY(FittedY(north)));
}

double MapProjection::EastAt(double x) const {
  const double width = area.right - area.left;
  const double d = box.maxEast - box.minEast;
  const double m = d * kMapMargin;
  // FittedX solved for east, so the two formulas must change together.
  return view.ToFittedX(x) * ((m + m) + d) / width - m + box.minEast;
}

double MapProjection::NorthAt(double y) const {
  const double height = area.bottom - area.top;
  const double d = box.maxNorth - box.minNorth;
  const double m = d * kMapMargin;
  return (m + box.maxNorth) - view.ToFittedY(y) * ((m + m) + d) / height;
}

}  // namespace velmar
