// A canvas that draws into a picture of its own, which it then gives as the bytes of a PNG file.
#pragma once

#include <string>

#include "platform/canvas.h"
#include "platform/pixel_frame.h"

namespace velmar::platform {

class PictureCanvas : public Canvas {
 public:
  // What was drawn, as PNG; false, with the reason in `error`, when it cannot be encoded. Drawing ends with
  // the first encoding. The bytes are written by the caller (WritePngFile), never by the toolkit, so that
  // every write is checked and a path's bytes are kept as given.
  virtual bool EncodePng(std::string& png, std::string& error) = 0;
  // What was drawn, as pixels to encode elsewhere (EncodeFastPng, on another thread); false, with the
  // reason, when there is no picture. Drawing ends here too.
  virtual bool TakePixels(PixelFrame& frame, std::string& error) = 0;
};

// The one entry of the picture library: a white picture of width x height pixels, or nullptr when none can be
// made. The caller owns it.
using MakePictureCanvasFunction = PictureCanvas* (*)(int width, int height);
inline constexpr const char* kMakePictureCanvasSymbol = "velmar_make_picture_canvas";

}  // namespace velmar::platform
