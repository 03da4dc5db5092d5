// Splitting a job over the machine's cores.
#pragma once

#include <cstddef>
#include <functional>

namespace velmar {

// How many parts to split a job of `items` items into: one per core, but none smaller than `minimumPart`.
std::size_t PartCount(std::size_t items, std::size_t minimumPart);

// Runs work(part) for every part in [0, parts), in parallel when parts > 1; returns when all are done. If a
// part throws, the first exception is thrown here once all parts have ended.
void ParallelFor(std::size_t parts, const std::function<void(std::size_t part)>& work);

// The range [begin, end) of part `part` of `parts` equal parts of `items`.
inline std::size_t PartBegin(std::size_t items, std::size_t parts, std::size_t part) {
  return items / parts * part + (part < items % parts ? part : items % parts);
}

}  // namespace velmar

#include <algorithm>
#include <vector>

namespace velmar {

// Sorts by a strict total order (the result is then the same as std::sort's), in parts on all cores that are
// then merged pairwise.
template <typename T, typename Less>
void ParallelSort(std::vector<T>& items, const Less& less) {
  std::size_t parts = 1;
  while (parts * 2 <= PartCount(items.size(), std::size_t{1} << 14)) parts *= 2;
  const std::size_t n = items.size();
  ParallelFor(parts, [&](std::size_t part) {
    std::sort(items.begin() + static_cast<std::ptrdiff_t>(PartBegin(n, parts, part)),
              items.begin() + static_cast<std::ptrdiff_t>(PartBegin(n, parts, part + 1)), less);
  });
  if (parts == 1) return;
  std::vector<T> merged(n);
  for (std::size_t width = 1; width < parts; width *= 2) {
    const std::size_t pairs = parts / (2 * width);
    ParallelFor(pairs, [&](std::size_t pair) {
      const std::size_t lo = PartBegin(n, parts, pair * 2 * width);
      const std::size_t mid = PartBegin(n, parts, pair * 2 * width + width);
      const std::size_t hi = PartBegin(n, parts, (pair + 1) * 2 * width);
      std::merge(
          items.begin() + static_cast<std::ptrdiff_t>(lo), items.begin() + static_cast<std::ptrdiff_t>(mid),
          items.begin() + static_cast<std::ptrdiff_t>(mid), items.begin() + static_cast<std::ptrdiff_t>(hi),
          merged.begin() + static_cast<std::ptrdiff_t>(lo), less);
    });
    items.swap(merged);
  }
}

}  // namespace velmar
