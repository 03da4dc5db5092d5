// The length of the great circle between two places, in metres.
#pragma once

namespace velmar {

// Haversine on a sphere of the earth's mean radius; latitudes and longitudes in degrees.
double GreatCircleMetres(double latitude1, double longitude1, double latitude2, double longitude2);

}  // namespace velmar
