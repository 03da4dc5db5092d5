// Numbers packed in as few bits or bytes as their largest needs: every width keeps each number as set, and
// setting one never disturbs its neighbours.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "algorithms/packed_ids.h"
#include "algorithms/packed_road_ends.h"

namespace velmar {
namespace {

TEST(PackedIds, KeepEveryNumberOfEveryWidthSetInAnyOrder) {
  std::mt19937_64 random(3);
  for (unsigned bits = 1; bits <= 32; ++bits) {
    SCOPED_TRACE(std::to_string(bits) + " bits");
    const std::uint64_t largest = (std::uint64_t{1} << bits) - 1;
    constexpr std::size_t kCount = 257;  // not a whole number of bytes at most widths
    PackedIds ids(kCount, largest);
    ASSERT_EQ(ids.Bits(), bits);
    std::vector<std::uint32_t> expected(kCount, 0);
    for (std::size_t k = 0; k < kCount; ++k) ASSERT_EQ(ids[k], 0u);
    // Each place set twice in a random order, the largest and 0 among the values.
    for (int round = 0; round < 2; ++round) {
      for (std::size_t step = 0; step < kCount; ++step) {
        const std::size_t k = random() % kCount;
        const std::uint32_t value = static_cast<std::uint32_t>(step % 5 == 0   ? largest
                                                               : step % 5 == 1 ? 0
                                                                               : random() & largest);
        ids.Set(k, value);
        expected[k] = value;
      }
    }
    for (std::size_t k = 0; k < kCount; ++k) ASSERT_EQ(ids[k], expected[k]) << "place " << k;
  }
  EXPECT_EQ(PackedIds(4, 0).Bits(), 1u);  // only zeros still take a bit
}

TEST(PackedRoadEnds, KeepBothIdsInTheFewestBytesTheLargestCityNeeds) {
  struct WidthCase {
    std::uint64_t cityCount;
    std::size_t width;
  };
  const std::vector<WidthCase> cases = {
      {0, 4},
      {1, 4},
      {65536, 4},
      {65537, 5},
      {std::uint64_t{1} << 20, 5},
      {(std::uint64_t{1} << 20) + 1, 6},
      {std::uint64_t{1} << 24, 6},
      {(std::uint64_t{1} << 24) + 1, 8},
      {std::uint64_t{1} << 32, 8},
  };
  std::mt19937_64 random(9);
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.cityCount) + " cities");
    constexpr std::size_t kRoads = 100;
    PackedRoadEnds ends(kRoads, c.cityCount);
    ASSERT_EQ(ends.Width(), c.width);
    ASSERT_EQ(ends.size(), kRoads);
    const std::uint64_t largest = c.cityCount == 0 ? 0 : c.cityCount - 1;
    std::vector<ForwardEnds> expected(kRoads, {0, 0});
    for (std::size_t step = 0; step < 2 * kRoads; ++step) {
      const std::size_t k = random() % kRoads;
      const auto id = [&] {
        return static_cast<std::uint32_t>(step % 3 == 0 ? largest : random() % (largest + 1));
      };
      expected[k] = {id(), id()};
      ends.Set(k, expected[k]);
    }
    for (std::size_t k = 0; k < kRoads; ++k) {
      ASSERT_EQ(ends[k].from, expected[k].from) << "road " << k;
      ASSERT_EQ(ends[k].to, expected[k].to) << "road " << k;
    }
  }
}

}  // namespace
}  // namespace velmar
