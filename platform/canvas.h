// The drawing operations the map view paints with, in pixels of the map area.
#pragma once

#include <cstdint>
#include <string_view>

#include "network/color.h"

namespace velmar::platform {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;   // exclusive
  int bottom = 0;  // exclusive
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// Pixels the map drew itself: premultiplied 0xAARRGGBB, row by row, `width` to a row; 0 where nothing was drawn.
struct PixelImage {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual Rect ClientRect() const = 0;
  // A one-pixel black frame along the rectangle's inner edge, filled with white.
  virtual void FramedWhiteRectangle(const Rect& rect) = 0;
  virtual void FillSolid(const Rect& rect, Color color) = 0;
  virtual int TextWidth(std::string_view text) const = 0;
  // The height of every line of text, in pixels.
  virtual int TextHeight() const = 0;
  // Text with its top-left corner at (x, y), no background.
  virtual void DrawText(int x, int y, std::string_view text, Color color) = 0;
  // A solid line `width` pixels wide.
  virtual void DrawLine(int x1, int y1, int x2, int y2, int width, Color color) = 0;
  // Lays the image over what is drawn, its top-left corner at pixel (0, 0); transparent pixels leave it.
  virtual void DrawPixels(const PixelImage& image) = 0;
};

}  // namespace velmar::platform
