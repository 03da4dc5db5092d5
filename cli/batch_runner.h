// The batch runner: opens a mileage file, runs one menu command on the in-memory window and prints the
// result.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/window_template.h"
#include "platform/pixel_frame.h"

namespace velmar {
class MapView;
}

namespace velmar::cli {

// Exit statuses.
inline constexpr int kExitRan = 0;
inline constexpr int kExitNoSuchCity = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFileError = 3;

// The size of the map pictures in pixels: the window's map area at its default size, unless --size asks for
// another.
struct PictureSize {
  int width = window_template::kMapFrameWidth;
  int height = window_template::kMapFrameHeight;
};
// The largest side --size takes: a picture that big is already 256 MB.
inline constexpr int kLargestPictureSide = 8192;

// Paints the map as the command left it into a PNG file of the given size; false, with the reason, when the
// file cannot be written.
using MapWriter =
    std::function<bool(MapView& mapView, PictureSize size, const std::string& path, std::string& error)>;

// Paints the map as the command left it into pixels, which the --steps pictures encode and write on other
// threads while the run goes on; false, with the reason, when there is no picture.
using MapPainter =
    std::function<bool(MapView& mapView, PictureSize size, platform::PixelFrame& frame, std::string& error)>;

// args excludes the program name. Returns the exit status. freeAtEnd false: the network and the window are
// left for the process's end to release (the caller ends the process at once, without exit handlers).
// With paintMap, the --steps pictures are painted by it and encoded on all cores; without, writeMap writes
// each of them at once.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const MapWriter& writeMap = {}, bool freeAtEnd = true, const MapPainter& paintMap = {});

std::string UsageText();

}  // namespace velmar::cli
