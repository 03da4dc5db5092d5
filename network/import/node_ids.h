// A reader's table of node ids (any text) to city numbers, kept small for a million nodes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmar {

// The ids live end to end in one string; an open-addressing table of city numbers finds them by hash.
class NodeIds {
 public:
  // False when the id is there already.
  bool Add(std::string_view id, std::uint32_t city);
  std::optional<std::uint32_t> Find(std::string_view id) const;

 private:
  std::size_t SlotOf(std::string_view id) const;  // the slot holding id, or the empty one where it would go
  std::string_view IdOf(std::uint32_t entry) const {
    return std::string_view(text_).substr(starts_[entry], starts_[entry + 1] - starts_[entry]);
  }
  void Grow();

  std::string text_;
  std::vector<std::uint64_t> starts_{0};  // by entry, where its id begins in text_; one more at the end
  std::vector<std::uint32_t> cities_;     // by entry
  std::vector<std::uint32_t> slots_;      // entry + 1, or 0 for none
};

}  // namespace velmar
