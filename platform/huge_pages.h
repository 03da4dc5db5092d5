// A hint that a large block of memory about to be filled is better served in huge pages.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace velmar::platform {

// Asks the system to back the whole 2 MB pages inside [data, data + bytes) with huge pages when they are
// first touched (where the system leaves that to the program). Filling a million-city network touches several
// hundred MB; in 4 KB pages the faults alone take a good part of the load. Nothing happens for blocks under a
// few MB, or where the hint is not supported; the memory's contents are unaffected either way.
void AdviseHugePages(void* data, std::size_t bytes);

// Makes `vector` n copies of `value` in fresh storage advised as above before it is written.
template <typename T>
void AssignAdvised(std::vector<T>& vector, std::size_t n, const T& value) {
  std::vector<T> fresh;
  fresh.reserve(n);
  AdviseHugePages(fresh.data(), n * sizeof(T));
  fresh.assign(n, value);
  vector = std::move(fresh);
}

}  // namespace velmar::platform
