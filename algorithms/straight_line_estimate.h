// A* 's estimate of the length still to go: the great-circle distance to the destination, scaled so that it
// never exceeds the length of any way there.
#pragma once

#include <cstdint>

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

 private:
  double ratio_ = 0.0;
  double destinationLatitude_ = 0.0;   // radians
  double destinationLongitude_ = 0.0;  // radians
};

// The great-circle angle in radians between two points given in degrees.
double GreatCircleAngle(double latitudeA, double longitudeA, double latitudeB, double longitudeB);

}  // namespace velmar
