// Memory running out after a network has loaded: the command ends with "There is not enough memory to run
// ...", its kept steps let go, the network and the window stay, and nothing aborts. Each try runs in a child
// process with its address space limited.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "tests/core/hostile_files.h"
#include "tests/core/network_text.h"
#include "tests/core/window_fixture.h"

namespace velmar::testing {
namespace {

constexpr int kCities = 200000;

// Leaves about `headroom` bytes to allocate: the address space is limited to what is mapped now, and what
// the heap holds free is taken by a balloon of small blocks; then the limit is raised by the headroom.
// Release gives the balloon back and lifts the limit. For a child process only.
class MemoryLeft {
 public:
  explicit MemoryLeft(std::size_t headroom) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) return;
    limit.rlim_cur = AddressSpaceInUse();
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return;
    constexpr std::size_t kBlock = 32 * 1024;
    balloon_.reserve(1 << 20);
    while (balloon_.size() < balloon_.capacity()) {
      void* block = std::malloc(kBlock);
      if (block == nullptr) break;
      balloon_.push_back(block);
    }
    limit.rlim_cur = AddressSpaceInUse() + headroom;
    active_ = ::setrlimit(RLIMIT_AS, &limit) == 0;
  }
  ~MemoryLeft() { Release(); }
  MemoryLeft(const MemoryLeft&) = delete;
  MemoryLeft& operator=(const MemoryLeft&) = delete;

  bool Active() const { return active_; }
  void Release() {
    for (void* block : balloon_) std::free(block);
    balloon_.clear();
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_AS, &limit);
  }

 private:
  std::vector<void*> balloon_;
  bool active_ = false;
};

TEST(OutOfMemory, ACommandThatRunsOutEndsWithAMessageAndKeepsTheNetwork) {
  if (kAddressSanitizer) GTEST_SKIP() << "an address space limit cannot work under AddressSanitizer";
  const struct {
    CommandId command;
    const char* message;
  } cases[] = {
      {command::kBreadthFirst,
       "There is not enough memory to run Traverse > Breadth-first."},  // a row and step a city
      {command::kListRoadsAll, "There is not enough memory to run List Roads > All."},  // every road at once
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    WindowFixture fx;
    fx.Open(ChainMileage(kCities));
    ASSERT_EQ(fx.logic.CurrentNetwork()->CityCount(), static_cast<std::size_t>(kCities));
    fx.logic.KeepSteps(true);
    const ChildEnd end = RunInChild([&] {
      MemoryLeft left(1u << 20);
      if (!left.Active()) return 10;
      fx.Run(c.command);
      left.Release();
      if (fx.Messages() != std::vector<std::string>{c.message}) return 11;
      if (fx.window.messageBox.shown.back().icon != platform::MessageIcon::Stop) return 12;
      if (!fx.logic.CurrentNetwork() ||
          fx.logic.CurrentNetwork()->CityCount() != static_cast<std::size_t>(kCities))
        return 13;
      if (fx.logic.CommandRunning() || fx.logic.Record().StepCount() != 0) return 14;
      // With memory again the same window runs the next command.
      fx.Run(command::kListRoadsFromStartCity);
      return fx.window.resultList.RowCount() >= 1 && fx.Messages().size() == 1 ? 0 : 15;
    });
    EXPECT_TRUE(end.exited && end.status == 0) << end.Describe();
  }
}

}  // namespace
}  // namespace velmar::testing
