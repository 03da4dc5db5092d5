// Finding and loading the picture library, which draws the map pictures, the first time one is asked for.
#pragma once

#include <memory>
#include <string>

#include "platform/picture_canvas.h"

namespace velmar::cli {

// The library's file name, as the build puts it beside velmar-cli.
inline constexpr const char* kPictureLibraryName = "velmar-pictures.so";

// A white picture of width x height pixels to draw the map into; nullptr, with the reason in `error`, when
// the library cannot be loaded or the picture cannot be made.
std::unique_ptr<platform::PictureCanvas> MakePictureCanvas(int width, int height, std::string& error);

}  // namespace velmar::cli
