#include "map/pixel_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "map/segment_clip.h"

namespace velmar {
std::uint32_t PixelLayer::Opaque(Color color) {
  const std::uint32_t red = color & 0xFF;
  const std::uint32_t green = (color >> 8) & 0xFF;
  const std::uint32_t blue = (color >> 16) & 0xFF;
  return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

void PixelLayer::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
  empty_ = true;
}

void PixelLayer::FillRect(const platform::Rect& rect, Color color) {
  FillRectPixel(rect, Opaque(color));
}

void PixelLayer::FillRectPixel(const platform::Rect& rect, std::uint32_t pixel) {
  const int left = std::max(rect.left, 0);
  const int top = std::max(rect.top, 0);
  const int right = std::min(rect.right, width_);
  const int bottom = std::min(rect.bottom, height_);
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* row = &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)];
    std::fill(row + left, row + right, pixel);
  }
  empty_ = false;
}

template <bool kShared>
bool PixelLayer::DrawAnyLine(int x1, int y1, int x2, int y2, int width, std::uint32_t pixel) {
  if (width_ == 0 || height_ == 0) return false;
  const int band = std::max(width, 1);
  // Far-off ends are cut to a box a little larger than the area first, so the walk below stays short and in
  // range; the margin keeps the band's pixels and the exact slope near the edges.
  const double margin = band + 2.0;
  const bool cut = std::min<double>(x1, x2) < -margin || std::min<double>(y1, y2) < -margin ||
                   std::max<double>(x1, x2) > width_ + margin || std::max<double>(y1, y2) > height_ + margin;
  int fromX = x1;
  int fromY = y1;
  int toX = x2;
  int toY = y2;
  if (cut) {
    Segment segment{static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2),
                    static_cast<double>(y2)};
    if (!ClipSegment(segment, {-margin, -margin, width_ + margin, height_ + margin})) return false;
    fromX = static_cast<int>(std::lround(segment.x1));
    fromY = static_cast<int>(std::lround(segment.y1));
    toX = static_cast<int>(std::lround(segment.x2));
    toY = static_cast<int>(std::lround(segment.y2));
  }
  // A cut one-pixel line keeps its last pixel: the true end lies further on, outside.
  const bool withLast = band > 1 || (cut && (toX != x2 || toY != y2));

  const int dx = std::abs(toX - fromX);
  const int dy = -std::abs(toY - fromY);
  const int stepX = fromX < toX ? 1 : -1;
  const int stepY = fromY < toY ? 1 : -1;
  // A band across the line: vertical for a flat line, horizontal for a steep one, centred like a wide pen.
  const bool flat = dx >= -dy;
  const int before = band / 2;
  int x = fromX;
  int y = fromY;
  int error = dx + dy;
  bool drew = false;
  for (;;) {
    const bool last = x == toX && y == toY;
    if (last && !withLast) break;
    for (int k = 0; k < band; ++k) {
      if (flat) {
        Plot<kShared>(x, y - before + k, pixel);
      } else {
        Plot<kShared>(x - before + k, y, pixel);
      }
    }
    drew = true;
    if (last) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
  return drew;
}

template bool PixelLayer::DrawAnyLine<false>(int, int, int, int, int, std::uint32_t);
template bool PixelLayer::DrawAnyLine<true>(int, int, int, int, int, std::uint32_t);

}  // namespace velmar
