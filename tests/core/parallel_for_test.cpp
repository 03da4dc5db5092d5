// Work split over the cores: every part runs once, and a part that throws ends neither the program nor the
// other parts; the caller gets the exception once all have ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "network/parallel_for.h"
#include "tests/core/hostile_files.h"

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

// The threads are kept from one call to the next, so every way of coming back to them is tried: a call from
// inside a part, calls from several threads at once (only one of them can have the kept threads), many
// calls one after the other, and a child process, which has none of its parent's threads.
TEST(ParallelFor, EveryPartRunsOnceWhenCallsMeet) {
  const auto everyPartOnce = [](std::size_t parts, std::size_t innerParts) {
    std::vector<std::atomic<int>> runs(parts * std::max<std::size_t>(innerParts, 1));
    ParallelFor(parts, [&](std::size_t part) {
      if (innerParts == 0) {
        ++runs[part];
        return;
      }
      ParallelFor(innerParts, [&](std::size_t inner) { ++runs[part * innerParts + inner]; });
    });
    return std::all_of(runs.begin(), runs.end(), [](const std::atomic<int>& n) { return n.load() == 1; });
  };
  EXPECT_TRUE(everyPartOnce(6, 5)) << "a call from inside a part";
  for (int round = 0; round < 200; ++round) ASSERT_TRUE(everyPartOnce(1 + round % 9, 0)) << "round " << round;

  std::vector<std::thread> callers;
  std::atomic<int> failed{0};
  for (int caller = 0; caller < 4; ++caller) {
    callers.emplace_back([&, caller] {
      for (int round = 0; round < 100; ++round)
        if (!everyPartOnce(2 + (caller + round) % 7, round % 3)) ++failed;
    });
  }
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(failed.load(), 0) << "calls from several threads at once";

  const testing::ChildEnd child = testing::RunInChild([&] { return everyPartOnce(8, 0) ? 0 : 1; });
  EXPECT_TRUE(child.exited && child.status == 0) << "in a child process: " << child.Describe();
}

// Merged in place from runs sorted on several cores, the items come out as one sort gives them, whatever
// the sizes (runs of unequal length, a last odd item) and however many equal keys the order must settle.
TEST(ParallelSort, GivesWhatOneSortGives) {
  std::mt19937 random(5);
  for (const std::size_t n : {0u, 1u, 1000u, 65537u, 300001u}) {
    for (const std::uint32_t keys : {3u, 1000000u}) {
      std::vector<std::pair<std::uint32_t, std::uint32_t>> items(n);
      for (std::size_t i = 0; i < n; ++i)
        items[i] = {static_cast<std::uint32_t>(random() % keys), static_cast<std::uint32_t>(i)};
      std::vector<std::pair<std::uint32_t, std::uint32_t>> want = items;
      const auto less = [](const auto& a, const auto& b) { return a < b; };  // ties settled by the place
      std::sort(want.begin(), want.end(), less);
      ParallelSort(items, less);
      EXPECT_TRUE(items == want) << n << " items of " << keys << " keys";
    }
  }
}

}  // namespace
}  // namespace velmar
