// The pixels of the map area already taken by what the map drew, for leaving out labels that would overlap.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace velmar {

// One bit per pixel of the area. Rectangles are half-open like platform::Rect; the parts of a rectangle
// outside the area take nothing and overlap nothing, since nothing there shows.
class LabelSpace {
 public:
  // Every pixel free again, for an area of the given size.
  void Reset(int width, int height);

  bool IsFree(const platform::Rect& rect) const;
  // Whether every pixel of the rectangle inside the area is taken (true when none is inside).
  bool IsCovered(const platform::Rect& rect) const;
  // Whether the pixel, which must lie in the area, is taken: the quick look before a whole rectangle's.
  bool IsTaken(int x, int y) const {
    return (bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(wordsPerRow_) +
                  static_cast<std::size_t>(x / 64)] >>
            (x % 64)) &
           1;
  }
  void Take(const platform::Rect& rect);
  // Whether every pixel of a city's square that lies in the area is taken.
  bool IsSquareCovered(int x, int y) const {
    if (x >= 2 && y >= 2 && x + 2 <= width_ && y + 2 <= height_ && (x - 2) / 64 == (x + 1) / 64) {
      const std::uint64_t mask = std::uint64_t{0xF} << ((x - 2) % 64);
      const std::uint64_t* word =
          &bits_[static_cast<std::size_t>(y - 2) * static_cast<std::size_t>(wordsPerRow_) +
                 static_cast<std::size_t>((x - 2) / 64)];
      const std::size_t stride = static_cast<std::size_t>(wordsPerRow_);
      return (word[0] & word[stride] & word[2 * stride] & word[3 * stride] & mask) == mask;
    }
    return IsCovered({x - 2, y - 2, x + 2, y + 2});
  }
  // Takes a city's square, the 4 × 4 pixels from (x − 2, y − 2).
  void TakeSquare(int x, int y) {
    if (x >= 2 && y >= 2 && x + 2 <= width_ && y + 2 <= height_ && (x - 2) / 64 == (x + 1) / 64) {
      const std::uint64_t mask = std::uint64_t{0xF} << ((x - 2) % 64);
      std::uint64_t* word = &bits_[static_cast<std::size_t>(y - 2) * static_cast<std::size_t>(wordsPerRow_) +
                                   static_cast<std::size_t>((x - 2) / 64)];
      for (int row = 0; row < 4; ++row, word += wordsPerRow_) *word |= mask;
      return;
    }
    Take({x - 2, y - 2, x + 2, y + 2});
  }
  // Takes the rectangle only when all of it is free; says whether it did.
  bool TakeIfFree(const platform::Rect& rect);

 private:
  // The rectangle cut to the area; false when nothing of it is inside.
  bool Clip(const platform::Rect& rect, platform::Rect& inside) const;

  int width_ = 0;
  int height_ = 0;
  int wordsPerRow_ = 0;
  std::vector<std::uint64_t> bits_;
};

}  // namespace velmar
