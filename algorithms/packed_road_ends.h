// Roads' two city ids packed side by side in as few whole bytes as the network's largest id needs: at a
// million cities five bytes a road where two 32-bit ids take eight.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/huge_pages.h"

namespace velmar {

struct ForwardEnds {
  std::uint32_t from;  // the city whose road list holds the entry: the road's first-named city
  std::uint32_t to;
};

// Road k's ends are the little-endian number from + (to << IdBits()) in the Width() bytes from k * Width();
// a road is read with one 8-byte load, the storage running 8 bytes past the last road for it.
class PackedRoadEnds {
 public:
  static_assert(std::endian::native == std::endian::little,
                "a road's bytes are read as a little-endian number");

  PackedRoadEnds() = default;
  // Room for `count` roads between cities of ids below cityCount, every road's ends 0 and 0.
  PackedRoadEnds(std::size_t count, std::size_t cityCount)
      : count_(count), idBits_(IdBitsFor(cityCount)), width_(WidthFor(idBits_)) {
    bytes_ = platform::ZeroedVector<unsigned char>(count * width_ + 8);
    idMask_ = (std::uint64_t{1} << idBits_) - 1;
    mask_ = 2 * idBits_ == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (2 * idBits_)) - 1;
  }

  // Bits of one id: enough for the largest id below cityCount, 16 at the least, so that the widths are few.
  static unsigned IdBitsFor(std::size_t cityCount) {
    return std::max(16u, static_cast<unsigned>(std::bit_width(cityCount == 0 ? 0 : cityCount - 1)));
  }
  // The whole bytes two ids of idBits take: 4, 5, 6 or 8.
  static std::size_t WidthFor(unsigned idBits) {
    const std::size_t bytes = (2 * idBits + 7) / 8;
    return bytes <= 6 ? bytes : 8;
  }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  unsigned IdBits() const { return idBits_; }
  std::size_t Width() const { return width_; }
  unsigned char* Bytes() { return bytes_.data(); }

  ForwardEnds operator[](std::size_t k) const {
    std::uint64_t packed;
    std::memcpy(&packed, bytes_.data() + k * width_, sizeof packed);
    packed &= mask_;
    return {static_cast<std::uint32_t>(packed & idMask_), static_cast<std::uint32_t>(packed >> idBits_)};
  }
  // Ids below the city count given.
  void Set(std::size_t k, ForwardEnds ends) {
    unsigned char* at = bytes_.data() + k * width_;
    std::uint64_t packed;
    std::memcpy(&packed, at, sizeof packed);
    packed = (packed & ~mask_) | ends.from | static_cast<std::uint64_t>(ends.to) << idBits_;
    std::memcpy(at, &packed, sizeof packed);
  }
  void Prefetch(std::size_t k) const { __builtin_prefetch(bytes_.data() + k * width_); }

 private:
  std::size_t count_ = 0;
  unsigned idBits_ = 16;
  std::size_t width_ = 4;
  std::uint64_t idMask_ = 0;
  std::uint64_t mask_ = 0;
  platform::ZeroedVector<unsigned char> bytes_;
};

}  // namespace velmar
