// Work split over the cores: every part runs once, and a part that throws ends neither the program nor the
// other parts; the caller gets the exception once all have ended.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <vector>

#include "network/parallel_for.h"

namespace velmar {
namespace {

TEST(ParallelFor, EveryPartRunsOnce) {
  for (const std::size_t parts : {0u, 1u, 2u, 7u, 40u}) {
    std::vector<std::atomic<int>> runs(parts);
    ParallelFor(parts, [&](std::size_t part) { ++runs[part]; });
    for (std::size_t part = 0; part < parts; ++part) EXPECT_EQ(runs[part].load(), 1) << parts << " parts";
  }
}

TEST(ParallelFor, APartThatThrowsIsReportedToTheCallerAfterTheOthersEnd) {
  for (const std::size_t thrower : {0u, 3u, 7u}) {
    std::atomic<int> finished{0};
    EXPECT_THROW(ParallelFor(8,
                             [&](std::size_t part) {
                               if (part == thrower) throw std::bad_alloc();
                               ++finished;
                             }),
                 std::bad_alloc)
        << "part " << thrower;
    EXPECT_EQ(finished.load(), 7) << "part " << thrower;
  }
}

}  // namespace
}  // namespace velmar
