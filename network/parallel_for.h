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
  // Each pair of neighbouring runs is merged in place: the left run is moved out to a buffer and merged back
  // with the right one from the left end, which never overtakes the right run's items not yet taken. The
  // left runs of a level hold about half of the items, so the buffer does too.
  const auto leftRuns = [&](std::size_t width, std::size_t pairs, std::vector<std::size_t>& at) {
    at.assign(pairs + 1, 0);
    for (std::size_t pair = 0; pair < pairs; ++pair)
      at[pair + 1] =
          at[pair] + PartBegin(n, parts, pair * 2 * width + width) - PartBegin(n, parts, pair * 2 * width);
  };
  std::vector<std::size_t> at;
  std::size_t most = 0;
  for (std::size_t width = 1; width < parts; width *= 2) {
    leftRuns(width, parts / (2 * width), at);
    most = std::max(most, at.back());
  }
  std::vector<T> left(most);
  for (std::size_t width = 1; width < parts; width *= 2) {
    const std::size_t pairs = parts / (2 * width);
    leftRuns(width, pairs, at);
    ParallelFor(pairs, [&](std::size_t pair) {
      const auto first = items.begin();
      auto out = first + static_cast<std::ptrdiff_t>(PartBegin(n, parts, pair * 2 * width));
      const auto mid = first + static_cast<std::ptrdiff_t>(PartBegin(n, parts, pair * 2 * width + width));
      const auto end = first + static_cast<std::ptrdiff_t>(PartBegin(n, parts, (pair + 1) * 2 * width));
      auto a = left.begin() + static_cast<std::ptrdiff_t>(at[pair]);
      const auto aEnd = std::move(out, mid, a);
      auto b = mid;
      while (a != aEnd && b != end)
        *out++ = less(*b, *a) ? std::move(*b++) : std::move(*a++);  // ties: left first
      std::move(a, aEnd, out);  // what is left of the right run already stands where it belongs
    });
  }
}

}  // namespace velmar
