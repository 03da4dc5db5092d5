#include "network/parallel_for.h"

#include <algorithm>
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
  std::vector<std::thread> threads;
  threads.reserve(parts - 1);
  std::size_t started = 1;
  try {
    for (; started < parts; ++started) threads.emplace_back(work, started);
  } catch (const std::system_error&) {
    // No thread to be had: the parts not started run here.
  }
  for (std::size_t part = started; part < parts; ++part) work(part);
  work(0);
  for (std::thread& thread : threads) thread.join();
}

}  // namespace velmar
