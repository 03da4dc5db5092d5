// The stepped run's writers: files made side by side on several threads, put in place in queue order, none
// after the first failure, and never more held than the queue allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <tuple>

#include "cli/file_write_queue.h"
#include "tests/core/window_fixture.h"

namespace velmar::testing {
namespace {

namespace fs = std::filesystem;
using cli::FileWriteQueue;

std::string Name(int i) {
  return "f" + std::to_string(1000 + i);
}

// Makes "file i", taking longer the earlier the file, so that later files are made first.
FileWriteQueue::Maker Slow(int i, int count) {
  return [i, count](std::string& bytes, std::string&) {
    std::this_thread::sleep_for(std::chrono::microseconds(200 * (count - i) % 3000));
    bytes = "file " + std::to_string(i);
    return true;
  };
}

TEST(FileWriteQueue, WritesEveryFileWithItsOwnBytes) {
  TempDir dir;
  constexpr int kCount = 60;
  std::set<std::string> names;
  {
    FileWriteQueue queue(4, 1 << 20);
    std::string error;
    for (int i = 0; i < kCount; ++i) {
      ASSERT_TRUE(queue.Add((dir.path() / Name(i)).string(), Slow(i, kCount), 10, error)) << error;
      names.insert(Name(i));
    }
    ASSERT_TRUE(queue.Finish(error)) << error;
    EXPECT_EQ(Entries(dir.path()), names);  // and no temporary file
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(ReadAll(dir.path() / Name(i)), "file " + std::to_string(i));
  }
}

// A file that cannot be made (or written) is the failure reported, naming it; the files before it are all in
// place, none after it is, though they were made first; nothing half-written is left.
TEST(FileWriteQueue, NothingAfterTheFirstFailureIsPutInPlace) {
  constexpr int kCount = 40;
  for (const bool unwritable : {false, true}) {
    SCOPED_TRACE(unwritable ? "cannot be written" : "cannot be made");
    TempDir dir;
    constexpr int kFailing = 12;
    const fs::path failingPath =
        unwritable ? dir.path() / "missing" / Name(kFailing) : dir.path() / Name(kFailing);
    FileWriteQueue queue(4, 1 << 20);
    std::string error;
    bool refused = false;
    for (int i = 0; i < kCount && !refused; ++i) {
      FileWriteQueue::Maker make = Slow(i, kCount);
      if (i == kFailing && !unwritable)
        make = [](std::string&, std::string& why) {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          why = "there was no memory to encode the picture";
          return false;
        };
      refused = !queue.Add((i == kFailing ? failingPath : dir.path() / Name(i)).string(), make, 1, error);
    }
    std::string finished;
    EXPECT_FALSE(queue.Finish(finished));
    if (refused) {
      EXPECT_EQ(error, finished);
    }
    EXPECT_NE(finished.find(failingPath.string()), std::string::npos) << finished;
    std::set<std::string> before;
    for (int i = 0; i < kFailing; ++i) before.insert(Name(i));
    EXPECT_EQ(Entries(dir.path()), before);
    std::string later;
    EXPECT_FALSE(queue.Add((dir.path() / "late").string(), Slow(0, 1), 1, later));
    EXPECT_EQ(later, finished);
  }
}

// However fast files are queued, those not yet made never hold more than the queue's limit: one file past
// it at most when a single file is larger than the limit.
TEST(FileWriteQueue, HoldsNoMoreThanItsLimit) {
  TempDir dir;
  std::atomic<int> held = 0;
  int most = 0;
  for (const auto& [weight, limit, allowed] : {std::tuple{10, 30, 3}, std::tuple{50, 30, 1}}) {
    most = 0;
    FileWriteQueue queue(2, static_cast<std::size_t>(limit));
    std::string error;
    for (int i = 0; i < 30; ++i) {
      ++held;
      most = std::max(most, held.load());
      ASSERT_TRUE(queue.Add((dir.path() / Name(i)).string(),
                            [&held](std::string& bytes, std::string&) {
                              --held;
                              std::this_thread::sleep_for(std::chrono::milliseconds(1));
                              bytes = "x";
                              return true;
                            },
                            static_cast<std::size_t>(weight), error));
    }
    ASSERT_TRUE(queue.Finish(error)) << error;
    // The one counted here before Add let it in, besides those the queue holds.
    EXPECT_LE(most, allowed + 1) << weight << " of " << limit;
  }
}

// Dropped unfinished, the queue waits for its writers and leaves no temporary file behind.
TEST(FileWriteQueue, DroppedMidwayLeavesOnlyWholeFiles) {
  TempDir dir;
  {
    FileWriteQueue queue(3, 1 << 20);
    std::string error;
    for (int i = 0; i < 30; ++i)
      ASSERT_TRUE(queue.Add((dir.path() / Name(i)).string(), Slow(i, 30), 1, error));
  }
  const std::set<std::string> left = Entries(dir.path());
  for (int i = 0; i < static_cast<int>(left.size()); ++i) {
    EXPECT_EQ(left.count(Name(i)), 1u) << "not a first part of the queue";
    EXPECT_EQ(ReadAll(dir.path() / Name(i)), "file " + std::to_string(i));
  }
}

}  // namespace
}  // namespace velmar::testing
