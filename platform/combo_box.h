// A sorted drop-down list with an editable text field: the start and destination pickers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/entry_list.h"

namespace velmar::platform {

// Entries are byte strings, kept in case-blind alphabetical order (see SortedEntryPosition).
class ComboBox {
 public:
  virtual ~ComboBox() = default;

  virtual void Clear() = 0;
  // Inserts the entry at its sorted place and returns its index.
  virtual int AddEntry(std::string_view entry) = 0;
  // Adds many entries at once, with the same result as adding them one by one in the given order.
  virtual void AddEntries(const std::vector<std::string>& entries) = 0;
  // Replaces every entry by the list, whose order must be the picker's own (a whole network's cities, sorted
  // once). The selection and the text field are left as after Clear.
  virtual void SetEntryList(std::shared_ptr<const EntryList> entries) = 0;
  // Selects the entry and shows it in the text field; -1 clears the selection.
  virtual void Select(int index) = 0;
  virtual int EntryCount() const = 0;
  virtual std::string EntryText(int index) const = 0;

  // The text field as typed or selected.
  virtual std::string Text() const = 0;
  // Whether the text field holds exactly the text; a picker that holds its text as bytes compares without a
  // copy, as each pause of a walk asks.
  virtual bool TextIs(std::string_view text) const { return Text() == text; }
  // Selects the first entry that begins with the text, compared without regard to case; when none does, puts
  // the text itself into the text field.
  virtual void SelectPrefixOrSetText(std::string_view text) = 0;
};

}  // namespace velmar::platform
