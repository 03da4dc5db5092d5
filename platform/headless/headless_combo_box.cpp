#include "platform/headless/headless_combo_box.h"

#include "platform/sorted_entries.h"

namespace velmar::platform {

void HeadlessComboBox::Clear() {
  entries_.clear();
  editText_.clear();
  selection_ = -1;
}

int HeadlessComboBox::AddEntry(std::string_view entry) {
  const std::size_t at = SortedEntryPosition(entries_, entry);
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::string(entry));
  if (selection_ >= static_cast<int>(at)) ++selection_;
  return static_cast<int>(at);
}

void HeadlessComboBox::AddEntries(const std::vector<std::string>& entries) {
  const std::string selected =
      selection_ >= 0 ? entries_[static_cast<std::size_t>(selection_)] : std::string();
  MergeSortedEntries(entries_, entries);
  if (selection_ >= 0) selection_ = FindEntryByPrefix(entries_, selected);  // keeps a selection, if any
}

void HeadlessComboBox::Select(int index) {
  if (index < 0 || index >= EntryCount()) {
    selection_ = -1;
    if (index < 0) editText_.clear();
    return;
  }
  selection_ = index;
  editText_ = entries_[static_cast<std::size_t>(index)];
}

std::string HeadlessComboBox::EntryText(int index) const {
  if (index < 0 || index >= EntryCount()) return {};
  return entries_[static_cast<std::size_t>(index)];
}

void HeadlessComboBox::SelectPrefixOrSetText(std::string_view text) {
  const int found = FindEntryByPrefix(entries_, text);
  if (found >= 0) {
    Select(found);
  } else {
    editText_ = std::string(text);
    selection_ = -1;
  }
}

}  // namespace velmar::platform
