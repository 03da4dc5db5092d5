// A picture the map draws pixel by pixel when a network has too many squares and roads to hand to the canvas
// one call at a time.
#pragma once

#include <atomic>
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
    if (DrawLineAs<false>(x1, y1, x2, y2, width, pixel)) empty_ = false;
  }
  // The same, for lines drawn from several threads at once in one colour: each pixel is written whole, so a
  // pixel two of them cross gets that colour whichever writes it. Returns whether the line drew, and leaves
  // IsEmpty alone: MarkDrawn once the threads are done.
  bool DrawLineShared(int x1, int y1, int x2, int y2, int width, std::uint32_t pixel) {
    return DrawLineAs<true>(x1, y1, x2, y2, width, pixel);
  }
  void MarkDrawn() { empty_ = false; }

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
  template <bool kShared>
  bool DrawLineAs(int x1, int y1, int x2, int y2, int width, std::uint32_t pixel) {
    // Most roads of a big network at a small zoom are no longer than a pixel: at most their first pixel
    // shows.
    if (width <= 1 && x1 >= 0 && y1 >= 0 && x1 < width_ && y1 < height_ && x2 >= 0 && y2 >= 0 &&
        x2 < width_ && y2 < height_ && x2 - x1 <= 1 && x1 - x2 <= 1 && y2 - y1 <= 1 && y1 - y2 <= 1) {
      if (x1 == x2 && y1 == y2) return false;
      Put<kShared>(x1, y1, pixel);
      return true;
    }
    // The highlighted roads there, two pixels wide: both ends, each with the pixel above (or, steep, beside)
    // it.
    if (width == 2 && x1 >= 1 && y1 >= 1 && x1 < width_ && y1 < height_ && x2 >= 1 && y2 >= 1 &&
        x2 < width_ && y2 < height_ && x2 - x1 <= 1 && x1 - x2 <= 1 && y2 - y1 <= 1 && y1 - y2 <= 1) {
      const bool flat = (x2 > x1 ? x2 - x1 : x1 - x2) >= (y2 > y1 ? y2 - y1 : y1 - y2);
      Put<kShared>(x1, y1, pixel);
      Put<kShared>(flat ? x1 : x1 - 1, flat ? y1 - 1 : y1, pixel);
      Put<kShared>(x2, y2, pixel);
      Put<kShared>(flat ? x2 : x2 - 1, flat ? y2 - 1 : y2, pixel);
      return true;
    }
    return DrawAnyLine<kShared>(x1, y1, x2, y2, width, pixel);
  }
  // Whether the line went through any place, shown or not.
  template <bool kShared>
  bool DrawAnyLine(int x1, int y1, int x2, int y2, int width, std::uint32_t pixel);
  void FillRectPixel(const platform::Rect& rect, std::uint32_t pixel);
  // A pixel of the area.
  template <bool kShared>
  void Put(int x, int y, std::uint32_t pixel) {
    std::uint32_t& at =
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    if constexpr (kShared) {
      std::atomic_ref<std::uint32_t>(at).store(pixel, std::memory_order_relaxed);
    } else {
      at = pixel;
    }
  }
  // Any pixel: what lies outside the area is left out.
  template <bool kShared>
  void Plot(int x, int y, std::uint32_t pixel) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) Put<kShared>(x, y, pixel);
  }

  int width_ = 0;
  int height_ = 0;
  bool empty_ = true;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace velmar
