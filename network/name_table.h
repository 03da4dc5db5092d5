// An exact-name hash table from city names to city numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "network/name_hash.h"

namespace velmar {

// Open addressing over a power-of-two array of (hash tag, number + 1) slots, at most two thirds full. The names
// themselves stay with their owner; lookups are given a function from a number to its name.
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
      const Slot& slot = slots_[i];
      if (slot.number == 0) return kNone;
      if (slot.tag == tag && nameOf(slot.number - 1) == name) return slot.number - 1;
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
    const std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(capacity));
    for (const Slot& slot : old) {
      if (slot.number != 0) Place(HashName(nameOf(slot.number - 1)), slot.number - 1);
    }
  }

 private:
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t number = 0;  // the stored number + 1; 0 for an empty slot
  };
  static std::uint32_t Tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
  void Place(std::uint64_t hash, std::uint32_t number) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].number != 0) i = (i + 1) & mask;
    slots_[i] = {Tag(hash), number + 1};
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace velmar
