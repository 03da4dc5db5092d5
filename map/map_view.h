// The map view: draws the network's cities, roads, highlights and levels from the marks the commands left.
#pragma once

#include <cstdint>

#include "network/coordinates_line.h"
#include "network/network.h"
#include "platform/canvas.h"
#include "platform/map_surface.h"

namespace velmar {

inline constexpr double kMapMargin = 0.1;

class MapView {
 public:
  explicit MapView(platform::MapSurface& surface) : surface_(surface) {}

  // Set by the Open command: the network to draw (not owned; null shows the empty frame), the box around the
  // placed cities, and whether the coordinates file placed any city at all. When none is placed the cities
  // are laid out on a circle instead, so the network can still be seen.
  void SetNetwork(const Network* network) { cityList = network; }
  void SetBoundingBox(const BoundingBox& box, bool anyCityPlaced) {
    minLatitude = box.minLatitude;
    maxLatitude = box.maxLatitude;
    minLongitude = box.minLongitude;
    maxLongitude = box.maxLongitude;
    citiesPlaced_ = anyCityPlaced;
  }
  bool CitiesPlaced() const { return citiesPlaced_; }

  // Paints the whole map; reads the network and changes nothing.
  void Paint(platform::Canvas& canvas);

  // Pixel coordinates in clientRect as the current paint measured it; 0 where the quotient is not a number.
  std::int32_t ProjectX(double longitude) const;
  std::int32_t ProjectY(double latitude) const;

  void Invalidate() { surface_.Invalidate(); }
  void UpdateNow() { surface_.UpdateNow(); }

  platform::Rect clientRect;
  double minLatitude = 0.0;
  double maxLatitude = 0.0;
  double minLongitude = 0.0;
  double maxLongitude = 0.0;
  const Network* cityList = nullptr;

 private:
  // The projections for any box; the circle layout projects with a box of its own.
  static std::int32_t ProjectLongitude(double longitude, const platform::Rect& area, double minLongitude,
                                       double maxLongitude);
  static std::int32_t ProjectLatitude(double latitude, const platform::Rect& area, double minLatitude,
                                      double maxLatitude);

  platform::MapSurface& surface_;
  bool citiesPlaced_ = false;
};

}  // namespace velmar
