// Zeroed storage: every byte asked for reads as zero and can be written, however large the block, also
// once blocks of the same size were written and given back before it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/huge_pages.h"

namespace velmar::platform {
namespace {

TEST(ZeroedStorage, EveryByteIsZeroAndWritableAtEverySize) {
  constexpr std::size_t kHuge = std::size_t{2} << 20;
  for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, kHuge / 2 - 1, kHuge / 2, kHuge - 1, kHuge,
                                  kHuge + 1, 3 * kHuge + 12345}) {
    SCOPED_TRACE(bytes);
    for (int round = 0; round < 2; ++round) {  // the second block may take the first one's place
      auto* data = static_cast<unsigned char*>(AllocateZeroed(bytes));
      ASSERT_NE(data, nullptr);
      std::size_t nonZero = 0;
      for (std::size_t i = 0; i < bytes; ++i) nonZero += data[i] != 0;
      EXPECT_EQ(nonZero, 0u) << "round " << round;
      for (std::size_t i = 0; i < bytes; ++i) data[i] = 0xA5;  // a block short of its size would fault here
      FreeZeroed(data, bytes);
    }
  }
}

TEST(ZeroedStorage, AVectorMadeAnewIsZeroAgain) {
  ZeroedVector<std::uint64_t> numbers(300000);
  for (std::uint64_t& n : numbers) n = ~std::uint64_t{0};
  numbers = ZeroedVector<std::uint64_t>(300000);
  std::size_t nonZero = 0;
  for (const std::uint64_t n : numbers) nonZero += n != 0;
  EXPECT_EQ(nonZero, 0u);
  numbers.push_back(7);  // grown into fresh storage, the values kept
  EXPECT_EQ(numbers.size(), 300001u);
  EXPECT_EQ(numbers.back(), 7u);
  EXPECT_EQ(numbers.front(), 0u);
}

}  // namespace
}  // namespace velmar::platform
