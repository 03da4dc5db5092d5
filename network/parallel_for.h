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

// Sorts by a strict total order (the result is then the same as std::sort's) on all cores, in place: the
// items are split around splitters drawn from a sample into one range a core, level by level, each range
// then sorted on its own. It takes no room beyond the sample, where merging sorted runs would take a buffer
// of half the items.
template <typename T, typename Less>
void ParallelSort(std::vector<T>& items, const Less& less) {
  std::size_t parts = 1;
  while (parts * 2 <= PartCount(items.size(), std::size_t{1} << 14)) parts *= 2;
  const std::size_t n = items.size();
  if (parts == 1) {
    std::sort(items.begin(), items.end(), less);
    return;
  }
  // Splitter k (1 <= k < parts) begins range k: the sample item of that rank.
  constexpr std::size_t kSamplesAPart = 64;
  std::vector<T> sample;
  sample.reserve(parts * kSamplesAPart);
  for (std::size_t i = 0; i < parts * kSamplesAPart; ++i)
    sample.push_back(items[i * (n / (parts * kSamplesAPart))]);
  std::sort(sample.begin(), sample.end(), less);
  struct Range {
    std::size_t begin;
    std::size_t end;
    std::size_t firstPart;  // the parts it holds: [firstPart, lastPart)
    std::size_t lastPart;
  };
  std::vector<Range> ranges = {{0, n, 0, parts}};
  while (ranges.front().lastPart - ranges.front().firstPart > 1) {  // every range holds as many parts
    std::vector<Range> halves(2 * ranges.size());
    ParallelFor(ranges.size(), [&](std::size_t r) {
      const Range& range = ranges[r];
      const std::size_t middle = (range.firstPart + range.lastPart) / 2;
      const T& splitter = sample[middle * kSamplesAPart];
      const auto first = items.begin();
      const auto cut = std::partition(first + static_cast<std::ptrdiff_t>(range.begin),
                                      first + static_cast<std::ptrdiff_t>(range.end),
                                      [&](const T& item) { return less(item, splitter); });
      const std::size_t at = static_cast<std::size_t>(cut - first);
      halves[2 * r] = {range.begin, at, range.firstPart, middle};
      halves[2 * r + 1] = {at, range.end, middle, range.lastPart};
    });
    ranges = std::move(halves);
  }
  ParallelFor(ranges.size(), [&](std::size_t r) {
    std::sort(items.begin() + static_cast<std::ptrdiff_t>(ranges[r].begin),
              items.begin() + static_cast<std::ptrdiff_t>(ranges[r].end), less);
  });
}

}  // namespace velmar
