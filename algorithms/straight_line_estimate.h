// A*'s estimate of the length still to go: the great-circle distance to the destination, scaled so that it
// never exceeds the length of any way there.
#pragma once

#include <cstdint>
#include <vector>

#include "network/network.h"

namespace velmar {

class StraightLineEstimate {
 public:
  // The smallest ratio of a road's length to the great-circle angle between its ends, over every road of
  // the network; 0 (no estimate) when some road's length is 0 or less, no road has ends apart, or some
  // city's coordinates are not a place on the globe.
  explicit StraightLineEstimate(const Network& network);
  void SetDestination(const City& destination);
  // Never more than the length of the shortest way from the city to the destination, and never more than a
  // road's length plus the estimate at its other end, so a settled city's distance is final.
  std::int64_t To(const City& city) const;
  double Ratio() const { return ratio_; }

  // A place on the globe as a point of the unit sphere.
  struct Point {
    double x, y, z;
  };
  static Point PointAt(double latitude, double longitude);  // degrees
  // The great-circle angle in radians between two points.
  static double Angle(const Point& a, const Point& b);

 private:
  double ratio_ = 0.0;
  std::vector<Point> points_;  // by city id; empty without an estimate
  Point destination_{1.0, 0.0, 0.0};
};

// The great-circle angle in radians between two points given in degrees.
double GreatCircleAngle(double latitudeA, double longitudeA, double latitudeB, double longitudeB);

}  // namespace velmar
