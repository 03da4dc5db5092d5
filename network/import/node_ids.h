// A reader's table of node ids (any text) to city numbers, kept small for a million nodes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmar {

// The ids live end to end in one string, numbered in the order they were added; an open-addressing table
// finds their numbers by hash. Each slot keeps its id's size and first bytes, so that a lookup of a short
// id (most are) reads nothing but its slot: one cache line, not three.
class NodeIds {
 public:
  // The id's number (how many were added before it); nothing when the id is there already.
  std::optional<std::uint32_t> Add(std::string_view id) { return Add(id, Hash(id)); }
  // The same with the id's Hash worked out before (many of them at once, on all cores).
  std::optional<std::uint32_t> Add(std::string_view id, std::size_t hash);
  // Only reads, so any number of threads may look up at once while nothing is added.
  std::optional<std::uint32_t> Find(std::string_view id) const;
  // Makes room for `more` ids beyond those added, so that the table does not move while they are added.
  void Reserve(std::size_t more);
  // Starts fetching the slot where id's search begins: a batch of lookups then waits for memory once, not
  // once a lookup.
  void Prefetch(std::string_view id) const { PrefetchHash(Hash(id)); }
  void PrefetchHash(std::size_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  }
  static std::size_t Hash(std::string_view id) { return std::hash<std::string_view>{}(id); }

 private:
  static constexpr std::size_t kKept = 11;  // the bytes of an id a slot keeps
  struct Slot {
    std::uint32_t numberPlusOne = 0;  // 0: empty
    std::uint8_t size = 0;            // the id's size, 255 for any longer
    char head[kKept] = {};
  };
  static_assert(sizeof(Slot) == 16);
  // Whether two slots keep the same size and head: their last 12 bytes, compared as two words.
  static bool SameSizeAndHead(const Slot& a, const Slot& b);

  // The slot holding id, or the empty one where it would go.
  std::size_t SlotOf(std::string_view id) const { return SlotOf(id, Hash(id)); }
  std::size_t SlotOf(std::string_view id, std::size_t hash) const;
  std::string_view IdOf(std::uint32_t number) const {
    return std::string_view(text_).substr(starts_[number], starts_[number + 1] - starts_[number]);
  }
  static Slot SlotFor(std::string_view id, std::uint32_t number);
  void Grow(std::size_t slots);

  std::string text_;
  std::vector<std::uint64_t> starts_{0};  // by number, where its id begins in text_; one more at the end
  std::vector<Slot> slots_;
};

}  // namespace velmar
