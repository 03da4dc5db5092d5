#include "network/parallel_for.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace velmar {

std::size_t PartCount(std::size_t items, std::size_t minimumPart) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(items / std::max<std::size_t>(minimumPart, 1), 1, cores);
}

void ParallelFor(std::size_t parts, const std::function<void(std::size_t part)>& work) {
  if (parts <= 1) {
    if (parts == 1) work(0);
    return;
  }
  // A part that throws (memory running out, say) must not end the program: the first exception is kept
  // and thrown here once every part has ended.
  std::mutex failedLock;
  std::exception_ptr failed;
  const auto run = [&](std::size_t part) {
    try {
      work(part);
    } catch (...) {
      const std::lock_guard<std::mutex> lock(failedLock);
      if (!failed) failed = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  std::size_t started = 1;
  try {
    threads.reserve(parts - 1);
    for (; started < parts; ++started) threads.emplace_back(run, started);
  } catch (const std::exception&) {
    // No thread to be had: the parts not started run here.
  }
  for (std::size_t part = started; part < parts; ++part) run(part);
  run(0);
  for (std::thread& thread : threads) thread.join();
  if (failed) std::rethrow_exception(failed);
}

}  // namespace velmar
