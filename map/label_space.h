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
  void Take(const platform::Rect& rect);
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
