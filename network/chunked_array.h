// A growing array whose elements never move, so that pointers to them stay valid while it grows.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "network/parallel_for.h"

namespace velmar {

template <typename T>
class ChunkedArray {
 public:
  static constexpr std::size_t kChunkBits = 12;
  static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }
  const T& operator[](std::size_t i) const { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }

  T& emplace_back() {
    if ((size_ & (kChunk - 1)) == 0) chunks_.push_back(std::make_unique<T[]>(kChunk));
    return (*this)[size_++];
  }

  // Grows to n default elements at once (their chunks made, so that they can then be filled in parallel);
  // the chunks are made on all cores, as making them touches all of their memory.
  void Resize(std::size_t n) {
    const std::size_t old = chunks_.size();
    const std::size_t wanted = std::max(old, (n + kChunk - 1) / kChunk);
    chunks_.resize(wanted);
    const std::size_t added = wanted - old;
    const std::size_t parts = PartCount(added, 16);
    ParallelFor(parts, [&](std::size_t part) {
      for (std::size_t c = PartBegin(added, parts, part); c < PartBegin(added, parts, part + 1); ++c)
        chunks_[old + c] = std::make_unique<T[]>(kChunk);
    });
    size_ = n;
  }

  // Calls f on every element in order.
  template <typename F>
  void ForEach(F&& f) {
    for (std::size_t c = 0; c < chunks_.size(); ++c) {
      const std::size_t n = c + 1 < chunks_.size() ? kChunk : size_ - c * kChunk;
      T* chunk = chunks_[c].get();
      for (std::size_t i = 0; i < n; ++i) f(chunk[i]);
    }
  }
  std::size_t ChunkCount() const { return chunks_.size(); }
  // The elements of chunk c, for work split by chunks.
  std::pair<T*, std::size_t> Chunk(std::size_t c) {
    return {chunks_[c].get(), c + 1 < chunks_.size() ? kChunk : size_ - c * kChunk};
  }

 private:
  std::vector<std::unique_ptr<T[]>> chunks_;
  std::size_t size_ = 0;
};

}  // namespace velmar
