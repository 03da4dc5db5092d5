// Where a big network's cities stand so close that more squares cover a pixel than a square has pixels, the
// squares and roads alone paint one solid block: there the picture is shaded by how many cities crowd there,
// and a walk's highlighted roads by the levels of the cities under them.
#pragma once

#include <cstdint>
#include <vector>

#include "map/pixel_layer.h"

namespace velmar {

class CrowdShade {
 public:
  // More squares than this over one pixel: the pixel is crowded. A square has 4 × 4 pixels, so up to here
  // every city can still show a pixel of its own.
  static constexpr int kCrowded = 16;
  // The highlighted roads are drawn in this colour while the crowd is counted: nearly black, so Shade can
  // tell them from roads drawn black.
  static constexpr std::uint32_t kMarkedPixel = 0xFF000001u;

  // Nothing counted, for an area of the given size.
  void Reset(int width, int height);
  // A city's point in area pixels, anywhere; its level (negative: none) when levels are counted.
  void Add(std::int64_t x, std::int64_t y, std::int32_t level);
  // Counts the squares over each pixel and the lowest level under them; false when no pixel is crowded, and
  // the picture is then the one drawn without shading.
  bool Finish();
  bool Crowded() const { return crowded_; }
  // After Finish, for a pixel of the area: how many squares lie over it, and the lowest level among their
  // cities (-1: none).
  std::uint32_t SquaresOver(int x, int y) const {
    return cover_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                  static_cast<std::size_t>(x)];
  }
  std::int32_t LowestLevelUnder(int x, int y) const {
    return coverLevel_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)];
  }

  // Darkens the crowded pixels of a layer the more, the more cities crowd there (on a scale from the least
  // crowded to the most crowded pixel of this paint), and turns the marked pixels black where the pixel is
  // not crowded or no level lies under it, into a grey by the level (dark at the walk's start, light at its
  // far end) where it is.
  void Shade(PixelLayer& layer) const;

 private:
  // The counts have a margin of two pixels on each side: a square reaches two pixels from its point.
  static constexpr int kMargin = 2;
  std::size_t At(int x, int y) const {
    return static_cast<std::size_t>(y + kMargin) * static_cast<std::size_t>(width_ + 2 * kMargin) +
           static_cast<std::size_t>(x + kMargin);
  }

  int width_ = 0;
  int height_ = 0;
  bool crowded_ = false;
  std::vector<std::uint16_t> points_;    // cities whose point lies on each pixel, saturating
  std::vector<std::int32_t> levels_;     // the lowest level on each pixel; -1 for none
  std::vector<std::uint32_t> rowCount_;  // the points of four pixels along each row, for Finish
  std::vector<std::int32_t> rowLevel_;
  std::vector<std::uint32_t> cover_;      // by area pixel: the squares over it
  std::vector<std::int32_t> coverLevel_;  // by area pixel: the lowest level under it; -1 for none
  std::uint32_t maxCover_ = 0;
  std::int32_t maxLevel_ = 0;
};

}  // namespace velmar
