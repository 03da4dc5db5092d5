// A picker's entries made on demand from their place in the list, so a picker of a whole network holds no
// copy of a million texts.
#pragma once

#include <cstddef>
#include <string>

namespace velmar::platform {

class EntryList {
 public:
  virtual ~EntryList() = default;
  virtual std::size_t Count() const = 0;
  // The text of the entry at the index, 0 <= index < Count().
  virtual std::string Text(std::size_t index) const = 0;
  // True when every entry is plain ASCII: its shown text is its bytes and the list's case-blind order is the
  // order a search without regard to case expects, so a search may halve the list instead of reading it all.
  virtual bool AsciiOnly() const { return false; }
  // True when the entries stand in case-blind order (CompareCaseBlind), whatever bytes they hold: a search
  // that minds case may halve the list for the bytes the text is shown from.
  virtual bool Sorted() const { return false; }
};

}  // namespace velmar::platform
