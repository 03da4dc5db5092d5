// A hint that a large block of memory about to be filled is better served in huge pages.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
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

// Zeroed storage for `bytes` bytes (nullptr when there is none): a block of half a huge page or more straight
// from the system, aligned to huge pages and advised as above, so that its whole huge pages, its start too,
// come as huge pages, and ending at its last small page; a smaller one from calloc. Under AddressSanitizer
// all of them come from calloc, where its checks and its leak report see them. Freed only by FreeZeroed with
// the same size.
void* AllocateZeroed(std::size_t bytes);
void FreeZeroed(void* data, std::size_t bytes) noexcept;

// Storage from AllocateZeroed: a fresh large block is zeroed by the system page by page as it is first
// touched, on whichever core touches it, with no pass over it before. Elements made without
// arguments are left as the memory has them, which in storage never used before is all zero bytes: for
// integers and pointers their value initialisation; any other type must be written in full before it is
// read. So a vector with this allocator is sized once, when made (or made anew), never shrunk and grown
// again in the same storage. Other constructions are as usual.
template <typename T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <typename U>
  ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    void* data = AllocateZeroed(n * sizeof(T));
    if (data == nullptr) throw std::bad_alloc();
    return static_cast<T*>(data);
  }
  void deallocate(T* data, std::size_t n) noexcept { FreeZeroed(data, n * sizeof(T)); }
  template <typename U>
  void construct(U*) noexcept {}
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <typename U>
  bool operator==(const ZeroedAllocator<U>&) const noexcept {
    return true;
  }
};

// A vector sized in one step without a pass of its own over the memory (see ZeroedAllocator).
template <typename T>
using ZeroedVector = std::vector<T, ZeroedAllocator<T>>;

}  // namespace velmar::platform
