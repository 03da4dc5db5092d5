// A canvas that draws into a picture of its own, which it then saves as a PNG file.
#pragma once

#include <string>

#include "platform/canvas.h"

namespace velmar::platform {

class PictureCanvas : public Canvas {
 public:
  // Writes what was drawn as PNG; false, with the path and the reason in `error`, when it cannot be written.
  // Drawing ends with the first save.
  virtual bool SavePng(const std::string& path, std::string& error) = 0;
};

// The one entry of the picture library: a white picture of width x height pixels, or nullptr when none can be
// made. The caller owns it.
using MakePictureCanvasFunction = PictureCanvas* (*)(int width, int height);
inline constexpr const char* kMakePictureCanvasSymbol = "velmar_make_picture_canvas";

}  // namespace velmar::platform
