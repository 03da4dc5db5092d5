// A picture the map draws pixel by pixel when a network has too many squares and roads to hand to the canvas
// one call at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "network/color.h"
#include "platform/canvas.h"

namespace velmar {

// Premultiplied 0xAARRGGBB pixels, row by row, fully opaque where something was drawn and 0 elsewhere, so the
// canvas lays it over what it drew before. Drawing outside the area is cut off.
class PixelLayer {
 public:
  // Every pixel transparent, for an area of the given size.
  void Reset(int width, int height);

  // The half-open rectangle in the colour.
  void FillRect(const platform::Rect& rect, Color color);
  // A line from (x1, y1) towards (x2, y2): one pixel wide it leaves out its last pixel, as the canvas does;
  // wider lines are drawn as a band of that many pixels across the line, ends included.
  void DrawLine(int x1, int y1, int x2, int y2, int width, Color color);

  bool IsEmpty() const { return empty_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel at (x, y), inside the area.
  std::uint32_t At(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
  }
  platform::PixelImage Image() const { return {pixels_.data(), width_, height_}; }

  static std::uint32_t Opaque(Color color);

 private:
  void Plot(int x, int y, std::uint32_t pixel) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
      pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
          pixel;
    }
  }

  int width_ = 0;
  int height_ = 0;
  bool empty_ = true;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace velmar
