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
  // A city's square: the 4 × 4 pixels from (x − 2, y − 2), in a colour made by Opaque.
  void FillSquare(int x, int y, std::uint32_t pixel) {
    if (x >= 2 && y >= 2 && x + 2 <= width_ && y + 2 <= height_) {
      std::uint32_t* row = &pixels_[static_cast<std::size_t>(y - 2) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(x - 2)];
      for (int k = 0; k < 4; ++k, row += width_) row[0] = row[1] = row[2] = row[3] = pixel;
      empty_ = false;
      return;
    }
    FillRectPixel({x - 2, y - 2, x + 2, y + 2}, pixel);
  }
  // A line from (x1, y1) towards (x2, y2): one pixel wide it leaves out its last pixel, as the canvas does;
  // wider lines are drawn as a band of that many pixels across the line, ends included.
  void DrawLine(int x1, int y1, int x2, int y2, int width, Color color) {
    DrawLinePixel(x1, y1, x2, y2, width, Opaque(color));
  }
  void DrawLinePixel(int x1, int y1, int x2, int y2, int width, std::uint32_t pixel) {
    // Most roads of a big network at a small zoom are no longer than a pixel: at most their first pixel
    // shows.
    if (width <= 1 && x1 >= 0 && y1 >= 0 && x1 < width_ && y1 < height_ && x2 >= 0 && y2 >= 0 &&
        x2 < width_ && y2 < height_ && x2 - x1 <= 1 && x1 - x2 <= 1 && y2 - y1 <= 1 && y1 - y2 <= 1) {
      if (x1 != x2 || y1 != y2) Set(x1, y1, pixel);
      return;
    }
    // The highlighted roads there, two pixels wide: both ends, each with the pixel above (or, steep, beside)
    // it.
    if (width == 2 && x1 >= 1 && y1 >= 1 && x1 < width_ && y1 < height_ && x2 >= 1 && y2 >= 1 &&
        x2 < width_ && y2 < height_ && x2 - x1 <= 1 && x1 - x2 <= 1 && y2 - y1 <= 1 && y1 - y2 <= 1) {
      const bool flat = (x2 > x1 ? x2 - x1 : x1 - x2) >= (y2 > y1 ? y2 - y1 : y1 - y2);
      Set(x1, y1, pixel);
      Set(flat ? x1 : x1 - 1, flat ? y1 - 1 : y1, pixel);
      Set(x2, y2, pixel);
      Set(flat ? x2 : x2 - 1, flat ? y2 - 1 : y2, pixel);
      return;
    }
    DrawAnyLine(x1, y1, x2, y2, width, pixel);
  }

  // One pixel, which must lie in the area, in a colour made by Opaque.
  void Set(int x, int y, std::uint32_t pixel) {
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        pixel;
    empty_ = false;
  }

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
  void DrawAnyLine(int x1, int y1, int x2, int y2, int width, std::uint32_t pixel);
  void FillRectPixel(const platform::Rect& rect, std::uint32_t pixel);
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
