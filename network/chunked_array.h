// A growing array whose elements never move, so that pointers to them stay valid while it grows.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "network/parallel_for.h"
#include "platform/huge_pages.h"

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
    if ((size_ & (kChunk - 1)) == 0) {
      blocks_.push_back(Block::Make(1));
      chunks_.push_back(blocks_.back().get());
    }
    return (*this)[size_++];
  }

  // Grows to n default elements at once (their chunks made, so that they can then be filled in parallel):
  // the new chunks in one block, in huge pages where large, made on all cores, as making them touches all
  // of their memory.
  void Resize(std::size_t n) {
    const std::size_t old = chunks_.size();
    const std::size_t wanted = std::max(old, (n + kChunk - 1) / kChunk);
    const std::size_t added = wanted - old;
    if (added > 0) {
      chunks_.reserve(wanted);  // nothing below fails once the block is there
      blocks_.push_back(Block::Allocate(added));
      T* block = blocks_.back().get();
      for (std::size_t c = 0; c < added; ++c) chunks_.push_back(block + c * kChunk);
      const std::size_t parts = PartCount(added, 16);
      ParallelFor(parts, [&](std::size_t part) {
        for (std::size_t c = PartBegin(added, parts, part); c < PartBegin(added, parts, part + 1); ++c)
          std::uninitialized_value_construct_n(block + c * kChunk, kChunk);
      });
      blocks_.back().get_deleter().made = added * kChunk;
    }
    size_ = n;
  }

  // Calls f on every element in order.
  template <typename F>
  void ForEach(F&& f) {
    for (std::size_t c = 0; c < chunks_.size(); ++c) {
      const std::size_t n = c + 1 < chunks_.size() ? kChunk : size_ - c * kChunk;
      T* chunk = chunks_[c];
      for (std::size_t i = 0; i < n; ++i) f(chunk[i]);
    }
  }
  std::size_t ChunkCount() const { return chunks_.size(); }
  // The elements of chunk c, for work split by chunks.
  std::pair<T*, std::size_t> Chunk(std::size_t c) {
    return {chunks_[c], c + 1 < chunks_.size() ? kChunk : size_ - c * kChunk};
  }

 private:
  static_assert(std::is_nothrow_default_constructible_v<T>, "a block's elements are made without a way back");
  // A block of whole chunks; its deleter ends the elements made in it, then frees the memory.
  struct Unmake {
    std::size_t made = 0;
    void operator()(T* block) const {
      std::destroy_n(block, made);
      ::operator delete(static_cast<void*>(block));
    }
  };
  using Owner = std::unique_ptr<T, Unmake>;
  struct Block {
    static Owner Allocate(std::size_t chunks) {
      const std::size_t bytes = chunks * kChunk * sizeof(T);
      T* block = static_cast<T*>(::operator new(bytes));
      platform::AdviseHugePages(block, bytes);
      return Owner(block, Unmake{0});
    }
    static Owner Make(std::size_t chunks) {
      Owner owner = Allocate(chunks);
      std::uninitialized_value_construct_n(owner.get(), chunks * kChunk);
      owner.get_deleter().made = chunks * kChunk;
      return owner;
    }
  };

  std::vector<T*> chunks_;
  std::vector<Owner> blocks_;
  std::size_t size_ = 0;
};

}  // namespace velmar
