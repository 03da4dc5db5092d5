// An exact-name hash table from city names to city numbers.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "network/name_hash.h"
#include "platform/huge_pages.h"

namespace velmar {

// Open addressing over a power-of-two array of slots, each a hash tag and the number + 1 (0: empty), at most
// two thirds full. The names themselves stay with their owner; lookups are given a function from a number to
// its name.
class NameTable {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  std::size_t Size() const { return size_; }
  void Clear() {
    slots_.clear();
    size_ = 0;
  }

  // The number stored under the name; kNone if none.
  template <typename NameOf>
  std::uint32_t Find(std::string_view name, std::uint64_t hash, const NameOf& nameOf) const {
    if (slots_.empty()) return kNone;
    const std::uint32_t tag = Tag(hash);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const std::uint64_t slot = slots_[i];
      if (slot == 0) return kNone;
      const std::uint32_t number = static_cast<std::uint32_t>(slot) - 1;
      if (slot >> 32 == tag && nameOf(number) == name) return number;
    }
  }

  // Asks for the slot where a name of this hash is first looked for, ahead of Find.
  void Prefetch(std::uint64_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  }
  // The first number whose slot carries this hash's tag, its name not yet compared; kNone if none.
  std::uint32_t FirstCandidate(std::uint64_t hash) const {
    if (slots_.empty()) return kNone;
    const std::uint32_t tag = Tag(hash);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const std::uint64_t slot = slots_[i];
      if (slot == 0) return kNone;
      if (slot >> 32 == tag) return static_cast<std::uint32_t>(slot) - 1;
    }
  }

  // Stores a number under a name that is not in the table yet.
  template <typename NameOf>
  void Insert(std::uint64_t hash, std::uint32_t number, const NameOf& nameOf) {
    if ((size_ + 1) * 3 > slots_.size() * 2) Reserve(size_ + 1, nameOf);
    Place(hash, number);
    ++size_;
  }

  // Room for `names` names without growing.
  template <typename NameOf>
  void Reserve(std::size_t names, const NameOf& nameOf) {
    std::size_t capacity = 16;
    while (capacity * 2 < names * 3 + 3) capacity *= 2;
    if (capacity <= slots_.size()) return;
    const platform::ZeroedVector<std::uint64_t> old =
        std::exchange(slots_, platform::ZeroedVector<std::uint64_t>(capacity));
    for (const std::uint64_t slot : old) {
      if (slot != 0) {
        const std::uint32_t number = static_cast<std::uint32_t>(slot) - 1;
        Place(HashName(nameOf(number)), number);
      }
    }
  }

  // Stores the numbers 0 .. count-1 under their names, all different, from several threads at once.
  template <typename NameOf>
  void FillInParallel(std::size_t count, const NameOf& nameOf, std::size_t parts,
                      const std::function<void(std::size_t, const std::function<void(std::size_t)>&)>& run) {
    Clear();
    std::size_t capacity = 16;
    while (capacity * 2 < count * 3 + 3) capacity *= 2;
    slots_ = platform::ZeroedVector<std::uint64_t>(capacity);  // empty slots, touched first by the parts
    size_ = count;
    const std::size_t mask = capacity - 1;
    run(parts, [&](std::size_t part) {
      const std::size_t lo = count / parts * part + std::min(part, count % parts);
      const std::size_t hi = count / parts * (part + 1) + std::min(part + 1, count % parts);
      // A few names at a time: their slots are asked for first, so that the waits for memory overlap.
      constexpr std::size_t kAhead = 16;
      std::uint64_t hashes[kAhead];
      for (std::size_t batch = lo; batch < hi; batch += kAhead) {
        const std::size_t end = std::min(hi, batch + kAhead);
        for (std::size_t n = batch; n < end; ++n) {
          hashes[n - batch] = HashName(nameOf(static_cast<std::uint32_t>(n)));
          __builtin_prefetch(&slots_[hashes[n - batch] & mask]);
        }
        for (std::size_t n = batch; n < end; ++n) {
          const std::uint64_t hash = hashes[n - batch];
          const std::uint64_t slot = std::uint64_t{Tag(hash)} << 32 | (n + 1);
          for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            std::uint64_t empty = 0;
            if (std::atomic_ref<std::uint64_t>(slots_[i]).compare_exchange_strong(empty, slot)) break;
          }
        }
      }
    });
  }

 private:
  static std::uint32_t Tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
  void Place(std::uint64_t hash, std::uint32_t number) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = std::uint64_t{Tag(hash)} << 32 | (std::uint64_t{number} + 1);
  }

  platform::ZeroedVector<std::uint64_t> slots_;
  std::size_t size_ = 0;
};

}  // namespace velmar
