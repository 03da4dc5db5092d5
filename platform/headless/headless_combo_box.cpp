/*
 * Keeps a sorted picker in memory in one of two forms: texts of its own in entries_, or a shared
 * list_ that makes each text on demand. Reading works on either form, while adding an entry first
 * converts the list into texts. Selection and text field are kept apart, so typed text can stand
 * with nothing selected.
 */
#include "platform/headless/headless_combo_box.h"

#include "platform/sorted_entries.h"

namespace velmar::platform {

void HeadlessComboBox::Clear() {
  list_.reset();
  entries_.clear();
  editText_.clear();
  selection_ = -1;
}

void HeadlessComboBox::SetEntryList(std::shared_ptr<const EntryList> entries) {
  Clear();
  list_ = std::move(entries);
}

// Entries() must fill entries_ while list_ is still set; releasing the list first would lose its
// entries.
void HeadlessComboBox::Materialize() {
  if (!list_) return;
  Entries();
  list_.reset();
}

const std::vector<std::string>& HeadlessComboBox::Entries() const {
  // Equal counts mean the cache is already filled. That is enough because SetEntryList clears
  // entries_, so texts of an earlier list of the same length cannot remain.
  if (list_ && entries_.size() != list_->Count()) {
    entries_.clear();
    for (std::size_t i = 0; i < list_->Count(); ++i) entries_.push_back(list_->Text(i));
  }
  return entries_;
}

int HeadlessComboBox::EntryCount() const {
  return static_cast<int>(list_ ? list_->Count() : entries_.size());
}

int HeadlessComboBox::AddEntry(std::string_view entry) {
  Materialize();
  const std::size_t at = SortedEntryPosition(entries_, entry);
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::string(entry));
  // Keeps the same entry selected when the new one lands at or before it: with 3 selected, an
  // insertion at 3 makes it 4.
  if (selection_ >= static_cast<int>(at)) ++selection_;
  return static_cast<int>(at);
}

void HeadlessComboBox::AddEntries(const std::vector<std::string>& entries) {
  Materialize();
  const std::string selected =
      selection_ >= 0 ? entries_[static_cast<std::size_t>(selection_)] : std::string();
  MergeSortedEntries(entries_, entries);
  if (selection_ >= 0) selection_ = FindEntryByPrefix(entries_, selected);  // keeps a selection, if any
}

void HeadlessComboBox::Select(int index) {
  // Any index out of range deselects, but only a negative one also empties the text field.
  if (index < 0 || index >= EntryCount()) {
    selection_ = -1;
    if (index < 0) editText_.clear();
    return;
  }
  selection_ = index;
  editText_ = EntryText(index);
}

std::string HeadlessComboBox::EntryText(int index) const {
  if (index < 0 || index >= EntryCount()) return {};
  return list_ ? list_->Text(static_cast<std::size_t>(index)) : entries_[static_cast<std::size_t>(index)];
}

void HeadlessComboBox::SelectPrefixOrSetText(std::string_view text) {
  const int found = list_ ? FindEntryByPrefix(
                                list_->Count(), [this](std::size_t i) { return list_->Text(i); }, text)
                          : FindEntryByPrefix(entries_, text);
  if (found >= 0) {
    Select(found);
  } else {
    editText_ = std::string(text);
    selection_ = -1;
  }
}

}  // namespace velmar::platform
