// A network built by hand, the map view drawing it into an image, and ways to read the image's pixels: what
// the map view tests share.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include <string>

#include "map/map_view.h"
#include "network/network.h"
#include "platform/headless/headless_controls.h"
#include "platform/qt/map_image.h"

namespace velmar::testing {

inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(255, 255, 255);
inline const QColor kGreen(0, 255, 0);
inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(0, 0, 255);

// Latitude and longitude 0 to 10 in a 120 x 120 area: a city at (lon, lat) lands on ((lon + 1) * 10, (11 -
// lat) * 10).
inline constexpr BoundingBox kTenDegrees{0.0, 10.0, 0.0, 10.0};

// A network built by hand and the map view drawing it.
struct Scene {
  Scene() { map.SetNetwork(&network); }

  City& Add(const std::string& name, double latitude, double longitude, Color color = velmar::kGreen) {
    City& city = *network.FindOrAddCity(name);
    city.latitude = latitude;
    city.longitude = longitude;
    city.color = color;
    return city;
  }
  // A road as loading stores it: the forward entry at `from`, the backward one at `to`.
  void Road(City& from, City& to, int length, Color color = velmar::kGreen) {
    network.AddRoad(from, to, length, true);
    network.AddRoad(to, from, length, false);
    Network::FindRoad(from, to)->color = color;
    Network::FindRoad(to, from)->color = color;
  }
  void Place(const BoundingBox& box) { map.SetBoundingBox(box, true); }
  QImage Render(QSize size = {120, 120}) { return platform::RenderMapImage(map, size); }

  platform::HeadlessMapSurface surface;
  Network network;
  MapView map{surface};
};

inline QColor At(const QImage& image, int x, int y) {
  return QColor(image.pixel(x, y));
}

inline int Count(const QImage& image, const QRect& region, const QColor& color) {
  int count = 0;
  const QRect inside = region & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) count += At(image, x, y) == color ? 1 : 0;
  }
  return count;
}

// The smallest rectangle holding every pixel of the colour in the region; null when there is none.
inline QRect Bounds(const QImage& image, const QRect& region, const QColor& color) {
  QRect bounds;
  const QRect inside = region & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (At(image, x, y) == color) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// The inside of the frame.
inline QRect Inner(const QImage& image) {
  return image.rect().adjusted(1, 1, -1, -1);
}


}  // namespace velmar::testing
