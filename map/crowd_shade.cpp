#include "map/crowd_shade.h"

#include <algorithm>
#include <cmath>

namespace velmar {
namespace {

// The most a crowded pixel is darkened: the densest stays a dark green, not black, which the highlighted
// roads are.
constexpr double kDarkest = 0.7;

std::uint32_t Darkened(std::uint32_t pixel, double by) {
  const double keep = 1.0 - by;
  const auto channel = [&](int shift) {
    const auto value = static_cast<std::uint32_t>((pixel >> shift) & 0xFF);
    return static_cast<std::uint32_t>(std::lround(value * keep)) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

}  // namespace

void CrowdShade::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  const std::size_t padded =
      static_cast<std::size_t>(width_ + 2 * kMargin) * static_cast<std::size_t>(height_ + 2 * kMargin);
  points_.assign(padded, 0);
  levels_.assign(padded, -1);
  crowded_ = false;
  maxCover_ = 0;
  maxLevel_ = 0;
}

void CrowdShade::Add(std::int64_t x, std::int64_t y, std::int32_t level) {
  // A square covers x - 2 .. x + 1: a point further out covers nothing of the area.
  if (x < -1 || y < -1 || x > width_ + 1 || y > height_ + 1) return;
  const std::size_t at = At(static_cast<int>(x), static_cast<int>(y));
  if (points_[at] < 0xFFFF) ++points_[at];
  if (level >= 0) {
    if (levels_[at] < 0 || level < levels_[at]) levels_[at] = level;
  }
}

bool CrowdShade::Finish() {
  const std::size_t area = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  cover_.assign(area, 0);
  coverLevel_.assign(area, -1);
  maxCover_ = 0;
  maxLevel_ = 0;
  if (area == 0) return crowded_ = false;
  // Pixel (x, y) lies under the squares of the points x - 1 .. x + 2, y - 1 .. y + 2: the window summed
  // along the rows first, then down the columns.
  const auto lower = [](std::int32_t a, std::int32_t b) { return a < 0 ? b : (b < 0 ? a : std::min(a, b)); };
  const int rows = height_ + 2 * kMargin;
  rowCount_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(width_), 0);
  rowLevel_.assign(rowCount_.size(), -1);
  for (int y = -kMargin; y < height_ + kMargin; ++y) {
    const std::size_t from = At(0, y);
    const std::size_t to = static_cast<std::size_t>(y + kMargin) * static_cast<std::size_t>(width_);
    for (int x = 0; x < width_; ++x) {
      const std::size_t at = from + static_cast<std::size_t>(x);
      rowCount_[to + static_cast<std::size_t>(x)] =
          std::uint32_t{points_[at - 1]} + points_[at] + points_[at + 1] + points_[at + 2];
      rowLevel_[to + static_cast<std::size_t>(x)] =
          lower(lower(levels_[at - 1], levels_[at]), lower(levels_[at + 1], levels_[at + 2]));
    }
  }
  const auto width = static_cast<std::size_t>(width_);
  for (int y = 0; y < height_; ++y) {
    // Rows y - 1 .. y + 2 of the area are rows y + 1 .. y + 4 of the sums, which begin at y = -kMargin.
    const std::size_t first = static_cast<std::size_t>(y + kMargin - 1) * width;
    for (std::size_t x = 0; x < width; ++x) {
      const std::size_t at = first + x;
      const std::uint32_t count =
          rowCount_[at] + rowCount_[at + width] + rowCount_[at + 2 * width] + rowCount_[at + 3 * width];
      const std::int32_t level = lower(lower(rowLevel_[at], rowLevel_[at + width]),
                                       lower(rowLevel_[at + 2 * width], rowLevel_[at + 3 * width]));
      const std::size_t pixel = static_cast<std::size_t>(y) * width + x;
      cover_[pixel] = count;
      coverLevel_[pixel] = level;
      maxCover_ = std::max(maxCover_, count);
      if (count > kCrowded) maxLevel_ = std::max(maxLevel_, level);
    }
  }
  crowded_ = maxCover_ > kCrowded;
  return crowded_;
}

void CrowdShade::Shade(PixelLayer& layer) const {
  if (layer.Width() != width_ || layer.Height() != height_) return;
  // A logarithmic scale: a pixel twice as crowded as another is as much darker wherever the two lie.
  const double range = std::log(static_cast<double>(maxCover_) / kCrowded);
  std::uint32_t lastPixel = 0;  // no drawn pixel is 0
  std::uint32_t lastCover = 0;
  std::uint32_t lastShaded = 0;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t pixel = layer.At(x, y);
      if (pixel == 0) continue;
      const std::size_t at =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
      const bool crowded = cover_[at] > kCrowded;
      if (pixel == kMarkedPixel) {
        if (!crowded || coverLevel_[at] < 0 || maxLevel_ == 0) {
          layer.Set(x, y, 0xFF000000u);
        } else {
          const auto grey = static_cast<std::uint32_t>(
              std::lround(200.0 * static_cast<double>(coverLevel_[at]) / static_cast<double>(maxLevel_)));
          layer.Set(x, y, 0xFF000000u | grey << 16 | grey << 8 | grey);
        }
        continue;
      }
      if (!crowded || range <= 0.0) continue;
      // Neighbouring pixels mostly have the colour and the crowd of the one before: its shade is reused.
      if (pixel != lastPixel || cover_[at] != lastCover) {
        lastPixel = pixel;
        lastCover = cover_[at];
        const double by = kDarkest * std::log(static_cast<double>(cover_[at]) / kCrowded) / range;
        lastShaded = Darkened(pixel, by);
      }
      layer.Set(x, y, lastShaded);
    }
  }
}

}  // namespace velmar
