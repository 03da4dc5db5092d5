#include "algorithms/straight_line_estimate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace velmar {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// The ratio is taken a little smaller than the smallest one, so that the rounding of the angles can never
// lift an estimate above a road's length plus the estimate at its other end.
constexpr double kRoundingMargin = 1.0 - 1e-6;
constexpr double kLargestEstimate = 4503599627370496.0;  // 2^52

double Haversine(double latA, double lonA, double latB, double lonB) {
  const double sinLat = std::sin((latB - latA) / 2.0);
  const double sinLon = std::sin((lonB - lonA) / 2.0);
  const double h = sinLat * sinLat + std::cos(latA) * std::cos(latB) * sinLon * sinLon;
  return 2.0 * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0)));
}

}  // namespace

double GreatCircleAngle(double latitudeA, double longitudeA, double latitudeB, double longitudeB) {
  return Haversine(latitudeA * kRadiansPerDegree, longitudeA * kRadiansPerDegree,
                   latitudeB * kRadiansPerDegree, longitudeB * kRadiansPerDegree);
}

StraightLineEstimate::StraightLineEstimate(const Network& network) {
  // The angles obey the triangle inequality only between points of the sphere: one city off it (a latitude
  // past a pole, a coordinate that is no number) and no estimate is safe.
  for (const City* city : network.Cities()) {
    if (!std::isfinite(city->latitude) || !std::isfinite(city->longitude) || std::abs(city->latitude) > 90.0)
      return;
  }
  double smallest = std::numeric_limits<double>::infinity();
  for (const City* city : network.Cities()) {
    for (const Road* road : city->roads) {
      if (!road->forward) continue;   // each road once
      if (road->length <= 0) return;  // ratio_ stays 0: no estimate is safe
      const City& to = *road->to;
      const double angle = GreatCircleAngle(city->latitude, city->longitude, to.latitude, to.longitude);
      // Ends at one place bound nothing: any ratio keeps such a road's estimate below its length.
      if (angle > 0.0) smallest = std::min(smallest, road->length / angle);
    }
  }
  if (std::isfinite(smallest)) ratio_ = smallest * kRoundingMargin;
}

void StraightLineEstimate::SetDestination(const City& destination) {
  destinationLatitude_ = destination.latitude * kRadiansPerDegree;
  destinationLongitude_ = destination.longitude * kRadiansPerDegree;
}

std::int64_t StraightLineEstimate::To(const City& city) const {
  if (ratio_ == 0.0) return 0;
  const double angle = Haversine(city.latitude * kRadiansPerDegree, city.longitude * kRadiansPerDegree,
                                 destinationLatitude_, destinationLongitude_);
  // Whole units, rounded down: with integer lengths the floor keeps the estimate consistent. Capped (which
  // keeps it consistent too), so that a distance plus an estimate cannot overflow.
  const double estimate = std::floor(ratio_ * angle);
  if (!(estimate > 0.0)) return 0;
  return static_cast<std::int64_t>(std::min(estimate, kLargestEstimate));
}

}  // namespace velmar
