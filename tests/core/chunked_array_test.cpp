// The city array: grown in bulk (one block of chunks made on all cores) and one element at a time, its
// elements never move and each is made and ended exactly once.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "network/chunked_array.h"

namespace velmar {
namespace {

int made = 0;
int ended = 0;

struct Counted {
  Counted() noexcept { ++made; }
  ~Counted() { ++ended; }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  std::string text;  // owns memory: an element left unmade or ended twice shows under the sanitizers
  std::size_t value = 7;
};

constexpr std::size_t kChunk = ChunkedArray<Counted>::kChunk;

TEST(ChunkedArray, BulkAndSingleGrowthKeepElementsInPlaceAndEndEachOnce) {
  made = ended = 0;
  {
    ChunkedArray<Counted> array;
    for (std::size_t i = 0; i < 3; ++i) array.emplace_back().text = "single " + std::to_string(i);
    const Counted* first = &array[0];
    // Past the first chunk, and not a whole number of chunks: the last chunk is partly in use.
    const std::size_t bulk = 5 * kChunk + 11;
    array.Resize(bulk);
    ASSERT_EQ(array.size(), bulk);
    EXPECT_EQ(array.ChunkCount(), 6u);
    EXPECT_EQ(&array[0], first);
    EXPECT_EQ(array[2].text, "single 2");
    for (std::size_t i = 3; i < bulk; ++i) ASSERT_EQ(array[i].value, 7u) << i;  // made as new
    for (std::size_t i = 0; i < bulk; ++i) array[i].text = std::string(40, static_cast<char>('a' + i % 26));
    const Counted* bulkElement = &array[bulk - 1];
    // One at a time again: the rest of the last bulk chunk first, then a chunk of its own.
    for (std::size_t i = 0; i < kChunk; ++i) array.emplace_back().text = "after";
    EXPECT_EQ(array.size(), bulk + kChunk);
    EXPECT_EQ(array.ChunkCount(), 7u);
    EXPECT_EQ(&array[bulk - 1], bulkElement);
    EXPECT_EQ(array[bulk].value, 7u);
    EXPECT_EQ(array[bulk + kChunk - 1].text, "after");

    std::size_t seen = 0;
    array.ForEach([&](Counted& element) { seen += &element == &array[seen]; });
    EXPECT_EQ(seen, array.size());
    const auto [last, count] = array.Chunk(array.ChunkCount() - 1);
    EXPECT_EQ(last, &array[6 * kChunk]);
    EXPECT_EQ(count, array.size() - 6 * kChunk);
  }
  // Every made element, whole chunks included, is ended once.
  EXPECT_EQ(made, 7 * static_cast<int>(kChunk));
  EXPECT_EQ(ended, made);
}

TEST(ChunkedArray, ResizeWithinTheChunksThereMakesNothing) {
  made = ended = 0;
  ChunkedArray<Counted> array;
  array.Resize(10);
  EXPECT_EQ(made, static_cast<int>(kChunk));
  array.Resize(kChunk);
  EXPECT_EQ(made, static_cast<int>(kChunk));
  EXPECT_EQ(array.ChunkCount(), 1u);
  EXPECT_EQ(array.size(), kChunk);
}

}  // namespace
}  // namespace velmar
