// The stack a depth-first walk keeps its open visits on, in chunks that never move.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace velmar {

// Grows a chunk at a time: no entry is ever copied to a larger array, so a deep walk holds its stack once,
// not the old array and the new one side by side while it doubles, and never more than one chunk over
// what it needs. Chunks once made stay until the stack goes, so a walk that climbs and falls around a
// chunk's edge does not make and free one each time.
template <typename T>
class WalkStack {
 public:
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  // Only called on a non-empty stack.
  T& back() { return *top_; }
  // The entry under the top one; only called with two entries or more.
  T& below() { return At(size_ - 2); }

  void push_back(const T& item) {
    if (size_ == chunks_.size() * kChunk) chunks_.push_back(std::make_unique_for_overwrite<T[]>(kChunk));
    top_ = &At(size_++);
    *top_ = item;
  }
  // Only called on a non-empty stack.
  void pop_back() {
    --size_;
    top_ = size_ > 0 ? &At(size_ - 1) : nullptr;
  }

 private:
  static constexpr std::size_t kChunkBits = 12;
  static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;
  T& At(std::size_t i) { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }

  std::vector<std::unique_ptr<T[]>> chunks_;
  std::size_t size_ = 0;
  T* top_ = nullptr;
};

}  // namespace velmar
