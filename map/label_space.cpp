/*
 * Keeps one bit per pixel, packed row by row into 64-bit words, to tell whether a rectangle is
 * free or covered and to take it. Reset has to come first, as until then Clip cuts every rectangle
 * to nothing. Queries and takings go through Clip, then handle each row as a masked first word,
 * whole words between and a masked last word.
 */
#include "map/label_space.h"

#include <algorithm>

namespace velmar {
namespace {

// The bits of one word from column `from` to column `to` (exclusive), both within the word's 64 columns.
std::uint64_t Mask(int from, int to) {
  // Shifting a 64-bit value by 64 is undefined, so a range up to the word's end starts from all
  // ones. Mask(4, 6) is 0x3F without its low four bits, 0x30.
  const std::uint64_t high = to >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1;
  return high & ~((std::uint64_t{1} << from) - 1);
}

}  // namespace

void LabelSpace::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Rounded up: 64 columns need one word, 65 need two. The spare bits at a row's end stay zero,
  // since rectangles are cut at width_.
  wordsPerRow_ = (width_ + 63) / 64;
  bits_.assign(static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(height_), 0);
}

bool LabelSpace::Clip(const platform::Rect& rect, platform::Rect& inside) const {
  inside.left = std::max(rect.left, 0);
  inside.top = std::max(rect.top, 0);
  inside.right = std::min(rect.right, width_);
  inside.bottom = std::min(rect.bottom, height_);
  return inside.left < inside.right && inside.top < inside.bottom;
}

bool LabelSpace::IsFree(const platform::Rect& rect) const {
  platform::Rect inside;
  if (!Clip(rect, inside)) return true;
  const int firstWord = inside.left / 64;
  // The right edge is exclusive, hence the − 1. Columns 60 to 69 (right = 70) touch words 0 and 1:
  // firstMask has bits 60 to 63, lastMask bits 0 to 5.
  const int lastWord = (inside.right - 1) / 64;
  const std::uint64_t firstMask =
      Mask(inside.left % 64, firstWord == lastWord ? inside.right - firstWord * 64 : 64);
  const std::uint64_t lastMask = Mask(0, inside.right - lastWord * 64);
  for (int y = inside.top; y < inside.bottom; ++y) {
    const std::uint64_t* row = &bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(wordsPerRow_)];
    if ((row[firstWord] & firstMask) != 0) return false;
    for (int word = firstWord + 1; word < lastWord; ++word) {
      if (row[word] != 0) return false;
    }
    if (lastWord != firstWord && (row[lastWord] & lastMask) != 0) return false;
  }
  return true;
}

bool LabelSpace::IsCovered(const platform::Rect& rect) const {
  platform::Rect inside;
  if (!Clip(rect, inside)) return true;
  const int firstWord = inside.left / 64;
  const int lastWord = (inside.right - 1) / 64;
  const std::uint64_t firstMask =
      Mask(inside.left % 64, firstWord == lastWord ? inside.right - firstWord * 64 : 64);
  const std::uint64_t lastMask = Mask(0, inside.right - lastWord * 64);
  for (int y = inside.top; y < inside.bottom; ++y) {
    const std::uint64_t* row = &bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(wordsPerRow_)];
    if ((row[firstWord] & firstMask) != firstMask) return false;
    for (int word = firstWord + 1; word < lastWord; ++word) {
      if (row[word] != ~std::uint64_t{0}) return false;
    }
    if (lastWord != firstWord && (row[lastWord] & lastMask) != lastMask) return false;
  }
  return true;
}

void LabelSpace::Take(const platform::Rect& rect) {
  platform::Rect inside;
  if (!Clip(rect, inside)) return;
  const int firstWord = inside.left / 64;
  const int lastWord = (inside.right - 1) / 64;
  const std::uint64_t firstMask =
      Mask(inside.left % 64, firstWord == lastWord ? inside.right - firstWord * 64 : 64);
  const std::uint64_t lastMask = Mask(0, inside.right - lastWord * 64);
  for (int y = inside.top; y < inside.bottom; ++y) {
    std::uint64_t* row = &bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(wordsPerRow_)];
    row[firstWord] |= firstMask;
    for (int word = firstWord + 1; word < lastWord; ++word) row[word] = ~std::uint64_t{0};
    if (lastWord != firstWord) row[lastWord] |= lastMask;
  }
}

// The whole rectangle is tested before a bit is set, so a refused one leaves no trace. One wholly
// outside the area succeeds and takes nothing.
bool LabelSpace::TakeIfFree(const platform::Rect& rect) {
  if (!IsFree(rect)) return false;
  Take(rect);
  return true;
}

}  // namespace velmar
