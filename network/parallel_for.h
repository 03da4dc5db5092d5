// Splitting a job over the machine's cores.
#pragma once

#include <cstddef>
#include <functional>

namespace velmar {

// How many parts to split a job of `items` items into: one per core, but none smaller than `minimumPart`.
std::size_t PartCount(std::size_t items, std::size_t minimumPart);

// Runs work(part) for every part in [0, parts), in parallel when parts > 1; returns when all are done.
void ParallelFor(std::size_t parts, const std::function<void(std::size_t part)>& work);

// The range [begin, end) of part `part` of `parts` equal parts of `items`.
inline std::size_t PartBegin(std::size_t items, std::size_t parts, std::size_t part) {
  return items / parts * part + (part < items % parts ? part : items % parts);
}

}  // namespace velmar
