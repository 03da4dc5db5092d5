/*
 * Works out the distance over the sphere's surface from two places in degrees; one degree along a
 * meridian comes to about 111,195 m.
 */
#include "network/import/great_circle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmar {

double GreatCircleMetres(double latitude1, double longitude1, double latitude2, double longitude2) {
  constexpr double kEarthRadius = 6371008.8;  // metres, the mean radius
  constexpr double kRadians = std::numbers::pi / 180.0;
  const double dLatitude = (latitude2 - latitude1) * kRadians;
  const double dLongitude = (longitude2 - longitude1) * kRadians;
  const double a = std::sin(dLatitude / 2) * std::sin(dLatitude / 2) +
                   std::cos(latitude1 * kRadians) * std::cos(latitude2 * kRadians) *
                       std::sin(dLongitude / 2) * std::sin(dLongitude / 2);
  // For places almost opposite each other, rounding can lift the root just above 1, where asin
  // would give NaN.
  return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

}  // namespace velmar
