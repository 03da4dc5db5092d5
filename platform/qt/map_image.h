// Drawing the map view into an image and saving it as a PNG file.
#pragma once

#include <QImage>
#include <QSize>

#include <string>

namespace velmar {
class MapView;
}

namespace velmar::platform {

// The map as the window would show it in an area of the given size, in pixels.
QImage RenderMapImage(MapView& map, QSize size);

// Renders the map and writes it as PNG; false, with the path and the reason in `error`, when it cannot be
// written.
bool WriteMapImage(MapView& map, QSize size, const std::string& path, std::string& error);

}  // namespace velmar::platform
