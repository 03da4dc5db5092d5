// An exact-name hash table from city names to city numbers.
#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "network/name_hash.h"
#include "platform/huge_pages.h"

namespace velmar {

// Open addressing over an array of 32-bit slots, about two thirds full. A slot holds the
// number + 1 (0: empty) in its low bits, as few as the largest number needs, and in the bits above them a
// tag from the name's hash, so that most slots of other names are passed over without reading their names.
// The names themselves stay with their owner; lookups are given a function from a number to its name.
class NameTable {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  std::size_t Size() const { return size_; }
  void Clear() {
    slots_ = platform::ZeroedVector<std::uint32_t>();
    size_ = 0;
  }

  // The number stored under the name; kNone if none.
  template <typename NameOf>
  std::uint32_t Find(std::string_view name, std::uint64_t hash, const NameOf& nameOf) const {
    if (slots_.empty()) return kNone;
    const std::uint32_t tag = Tag(hash);
    for (std::size_t i = Home(hash);; i = Next(i)) {
      const std::uint32_t slot = slots_[i];
      if (slot == 0) return kNone;
      const std::uint32_t number = (slot & numberMask_) - 1;
      if ((slot & ~numberMask_) == tag && nameOf(number) == name) return number;
    }
  }

  // Asks for the slot where a name of this hash is first looked for, ahead of Find.
  void Prefetch(std::uint64_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[Home(hash)]);
  }
  // The first number whose slot carries this hash's tag, its name not yet compared; kNone if none.
  std::uint32_t FirstCandidate(std::uint64_t hash) const {
    if (slots_.empty()) return kNone;
    const std::uint32_t tag = Tag(hash);
    for (std::size_t i = Home(hash);; i = Next(i)) {
      const std::uint32_t slot = slots_[i];
      if (slot == 0) return kNone;
      if ((slot & ~numberMask_) == tag) return (slot & numberMask_) - 1;
    }
  }

  // Stores the numbers 0 .. count-1 (count below kNone) under their names, all different, from several
  // threads at once.
  template <typename NameOf>
  void FillInParallel(std::size_t count, const NameOf& nameOf, std::size_t parts,
                      const std::function<void(std::size_t, const std::function<void(std::size_t)>&)>& run) {
    Clear();
    // Room for half as many again, so that a lookup seldom walks far; always one empty slot at least.
    slots_ = platform::ZeroedVector<std::uint32_t>(count + count / 2 + 1);  // touched first by the parts
    size_ = count;
    const int numberBits = std::max(1, static_cast<int>(std::bit_width(count)));
    numberMask_ = static_cast<std::uint32_t>((std::uint64_t{1} << numberBits) - 1);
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
          __builtin_prefetch(&slots_[Home(hashes[n - batch])]);
        }
        for (std::size_t n = batch; n < end; ++n) {
          const std::uint64_t hash = hashes[n - batch];
          const std::uint32_t slot = Tag(hash) | static_cast<std::uint32_t>(n + 1);
          for (std::size_t i = Home(hash);; i = Next(i)) {
            std::uint32_t empty = 0;
            if (std::atomic_ref<std::uint32_t>(slots_[i]).compare_exchange_strong(empty, slot)) break;
          }
        }
      }
    });
  }

 private:
  // The slot a name is first looked for in, from the hash's low half spread over the slots (the tag takes
  // the high half, so that the names of one run of slots differ in their tags).
  std::size_t Home(std::uint64_t hash) const {
    return static_cast<std::size_t>(static_cast<unsigned __int128>(hash & 0xFFFFFFFFu) * slots_.size() >> 32);
  }
  std::size_t Next(std::size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }
  // The hash's high bits, in the slot bits the numbers leave free.
  std::uint32_t Tag(std::uint64_t hash) const {
    return static_cast<std::uint32_t>(hash >> 32) & ~numberMask_;
  }

  platform::ZeroedVector<std::uint32_t> slots_;
  std::uint32_t numberMask_ = 1;
  std::size_t size_ = 0;
};

}  // namespace velmar
