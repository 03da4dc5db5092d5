// A reader's table of node ids (any text) to city numbers, kept small for a million nodes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmar {

// The ids live end to end in one string, numbered in the order they were added; an open-addressing table
// finds their numbers by hash, each slot keeping part of its id's hash so that most misses read no id.
class NodeIds {
 public:
  // The id's number (how many were added before it); nothing when the id is there already.
  std::optional<std::uint32_t> Add(std::string_view id);
  std::optional<std::uint32_t> Find(std::string_view id) const;

 private:
  // The slot holding id, or the empty one where it would go.
  std::size_t SlotOf(std::string_view id, std::uint64_t hash) const;
  std::string_view IdOf(std::uint32_t number) const {
    return std::string_view(text_).substr(starts_[number], starts_[number + 1] - starts_[number]);
  }
  void Grow();

  std::string text_;
  std::vector<std::uint64_t> starts_{0};  // by number, where its id begins in text_; one more at the end
  std::vector<std::uint64_t> slots_;      // the hash's high half, then number + 1; 0 for none
};

}  // namespace velmar
