// Numbers of one bit width packed back to back, for a long array of ids or places that would waste most of
// 32 bits each: a million cities' ids take 20 bits.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/huge_pages.h"

namespace velmar {

// Number k stands in the bits from k * Bits() of the little-endian storage, read with one 8-byte load from
// the byte it begins in (a number of up to 32 bits spans at most 5 bytes from there); the storage runs 8
// bytes past the last number for it.
class PackedIds {
 public:
  static_assert(std::endian::native == std::endian::little, "the numbers are read as a little-endian number");

  PackedIds() = default;
  // Room for `count` numbers, each up to `largest`, all 0.
  PackedIds(std::size_t count, std::uint64_t largest)
      : count_(count), bits_(std::max(1u, static_cast<unsigned>(std::bit_width(largest)))) {
    bytes_ = platform::ZeroedVector<unsigned char>((count * bits_ + 7) / 8 + 8);
    mask_ = (std::uint64_t{1} << bits_) - 1;
  }

  std::size_t size() const { return count_; }
  unsigned Bits() const { return bits_; }

  std::uint32_t operator[](std::size_t k) const {
    const std::size_t bit = k * bits_;
    std::uint64_t word;
    std::memcpy(&word, bytes_.data() + bit / 8, sizeof word);
    return static_cast<std::uint32_t>(word >> (bit % 8) & mask_);
  }
  // Only a number up to the largest given.
  void Set(std::size_t k, std::uint32_t value) {
    const std::size_t bit = k * bits_;
    unsigned char* at = bytes_.data() + bit / 8;
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    word = (word & ~(mask_ << (bit % 8))) | static_cast<std::uint64_t>(value) << (bit % 8);
    std::memcpy(at, &word, sizeof word);
  }
  void Prefetch(std::size_t k) const { __builtin_prefetch(bytes_.data() + k * bits_ / 8); }

 private:
  std::size_t count_ = 0;
  unsigned bits_ = 1;
  std::uint64_t mask_ = 1;
  platform::ZeroedVector<unsigned char> bytes_;
};

}  // namespace velmar
