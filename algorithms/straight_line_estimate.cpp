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
// Past this many length units per radian (every road's ends within centimetres of each other) the angles'
// rounding could outgrow that margin: no estimate then.
constexpr double kLargestRatio = 1e8;
constexpr double kLargestEstimate = 4503599627370496.0;  // 2^52: a distance plus an estimate cannot overflow

}  // namespace

StraightLineEstimate::Point StraightLineEstimate::PointAt(double latitude, double longitude) {
  const double lat = latitude * kRadiansPerDegree;
  const double lon = longitude * kRadiansPerDegree;
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

double StraightLineEstimate::Angle(const Point& a, const Point& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  const double dz = a.z - b.z;
  const double halfChord = std::sqrt(dx * dx + dy * dy + dz * dz) / 2.0;
  return 2.0 * std::asin(std::min(halfChord, 1.0));
}

double GreatCircleAngle(double latitudeA, double longitudeA, double latitudeB, double longitudeB) {
  return StraightLineEstimate::Angle(StraightLineEstimate::PointAt(latitudeA, longitudeA),
                                     StraightLineEstimate::PointAt(latitudeB, longitudeB));
}

StraightLineEstimate::StraightLineEstimate(const Network& network) {
  // The angles obey the triangle inequality only between points of the sphere: one city off it (a latitude
  // past a pole, a coordinate that is no number) and no estimate is safe.
  std::vector<Point> points(network.CityCount());
  for (std::size_t id = 0; id < points.size(); ++id) {
    const City& city = *network.CityById(id);
    if (!std::isfinite(city.latitude) || !std::isfinite(city.longitude) || std::abs(city.latitude) > 90.0)
      return;
    points[id] = PointAt(city.latitude, city.longitude);
  }
  double smallest = std::numeric_limits<double>::infinity();
  for (std::size_t id = 0; id < points.size(); ++id) {
    for (const Road* road : network.CityById(id)->roads) {
      if (!road->forward) continue;   // each road once
      if (road->length <= 0) return;  // no estimate is safe
      const double angle = Angle(points[id], points[Network::CityId(*road->to)]);
      // Ends at one place bound nothing: any ratio keeps such a road's estimate below its length.
      if (angle > 0.0) smallest = std::min(smallest, road->length / angle);
    }
  }
  if (!std::isfinite(smallest) || smallest > kLargestRatio) return;
  ratio_ = smallest * kRoundingMargin;
  points_ = std::move(points);
}

void StraightLineEstimate::SetDestination(const City& destination) {
  if (!points_.empty()) destination_ = points_[Network::CityId(destination)];
}

std::int64_t StraightLineEstimate::To(const City& city) const {
  if (points_.empty()) return 0;
  // Whole units, rounded down: with integer lengths the floor keeps the estimate consistent, as does the cap.
  const double estimate = std::floor(ratio_ * Angle(points_[Network::CityId(city)], destination_));
  if (!(estimate > 0.0)) return 0;
  return static_cast<std::int64_t>(std::min(estimate, kLargestEstimate));
}

}  // namespace velmar
