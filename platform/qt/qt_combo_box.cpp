/*
 * Runs an editable picker whose entries live in a model of its own, sorted without regard to case,
 * while the text field may hold something that is no entry. Lookups find the first entry that
 * begins with the given bytes and walk on from there, so they rely on the model staying sorted. Qt
 * may move the selection or rewrite the field when entries change, so the methods that change the
 * list put both back through Restore. Bytes set from outside are remembered beside their shown
 * form, because Text has to give back bytes and not what the screen shows.
 */
#include "platform/qt/qt_combo_box.h"

#include <QLineEdit>
#include <QListView>

#include <algorithm>
#include <utility>

#include "platform/qt/qt_text.h"
#include "platform/sorted_entries.h"

namespace velmar::platform {

// The model is made from combo_, so combo_ has to stay declared before model_ in the class.
QtComboBox::QtComboBox(QWidget* parent)
    : combo_(new PickerField(parent)), model_(new PickerEntryModel(combo_)) {
  combo_->setEditable(true);
  // Without this, Enter in the text field would add the typed text to the list.
  combo_->setInsertPolicy(QComboBox::NoInsert);
  combo_->setCompleter(nullptr);  // the text field holds what was typed, nothing more
  combo_->setModel(model_);
  // A picker may hold a whole network's cities: never measure every entry.
  combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo_->setMinimumContentsLength(1);
  if (auto* list = qobject_cast<QListView*>(combo_->view())) list->setUniformItemSizes(true);
  // An entry chosen from the list shows from its beginning, the name first.
  QObject::connect(combo_, &QComboBox::activated, combo_, [field = combo_] { field->ShowBeginning(); });
  // Setting a model can select its first entry; the picker starts with no selection and an empty
  // field.
  combo_->setCurrentIndex(-1);
  combo_->setEditText(QString());
}

void QtComboBox::Clear() {
  model_->Clear();
  Restore(-1, QString());
}

int QtComboBox::AddEntry(std::string_view entry) {
  // Selection and text are read before the model changes, since the insertion may alter both.
  const int selection = combo_->currentIndex();
  const QString text = combo_->currentText();
  model_->Materialize();
  const int at = static_cast<int>(SortedEntryPosition(model_->Entries(), entry));
  model_->Insert(at, entry);
  // An entry at or after the insertion point moves down by one: with the second entry selected (1)
  // and the new one going in at 1, the selection becomes 2. No selection (-1) is below any
  // position and stays -1.
  Restore(selection >= at ? selection + 1 : selection, text);
  return at;
}

void QtComboBox::SetEntryList(std::shared_ptr<const EntryList> entries) {
  model_->SetList(std::move(entries));
  Restore(-1, QString());
}

int QtComboBox::FindPrefix(std::string_view bytes) const {
  return FindEntryByPrefix(
      model_->Count(), [this](std::size_t i) { return model_->Entry(i); }, bytes);
}

// The first prefix match is enough to start from, as entries equal to the bytes sort before longer
// ones: looking for "Bern", the walk stops at "Bernau". Among entries that differ only in case,
// the one whose shown form matches the text exactly is taken.
int QtComboBox::FindShownExactly(const QString& text) const {
  const std::string bytes = FromDisplayText(text);
  const int first = FindPrefix(bytes);
  if (first < 0) return -1;
  for (std::size_t i = static_cast<std::size_t>(first); i < model_->Count(); ++i) {
    const std::string entry = model_->Entry(i);
    if (CompareCaseBlind(entry, bytes) != 0) break;
    if (ToDisplayText(entry) == text) return static_cast<int>(i);
  }
  return -1;
}

void QtComboBox::AddEntries(const std::vector<std::string>& entries) {
  const int selection = combo_->currentIndex();
  const QString text = combo_->currentText();
  std::vector<std::string> merged;
  merged.reserve(model_->Count() + entries.size());
  for (std::size_t i = 0; i < model_->Count(); ++i) merged.push_back(model_->Entry(i));
  // Remembered by its bytes, because merging can move it to another position.
  const std::string selected = selection >= 0 ? merged[static_cast<std::size_t>(selection)] : std::string();
  MergeSortedEntries(merged, entries);
  model_->Replace(std::move(merged));
  Restore(selection >= 0 ? FindEntryByPrefix(model_->Entries(), selected) : -1, text);
}

// Signals are blocked so that listeners don't take the repair for a choice by the user. The index
// is set before the text, because changing the index rewrites the field.
void QtComboBox::Restore(int selection, const QString& text) {
  const QSignalBlocker quiet(combo_);
  combo_->setCurrentIndex(selection);
  if (selection < 0) combo_->setEditText(text);
  combo_->ShowBeginning();
}

void QtComboBox::Select(int index) {
  if (index >= 0 && index < EntryCount()) {
    combo_->setCurrentIndex(index);
    combo_->setEditText(combo_->itemText(index));
    combo_->ShowBeginning();
    return;
  }
  // No entry there: the selection goes; -1 also empties the text field.
  Restore(-1, index < 0 ? QString() : combo_->currentText());
}

int QtComboBox::EntryCount() const {
  return static_cast<int>(model_->Count());
}

std::string QtComboBox::EntryText(int index) const {
  if (index < 0 || index >= EntryCount()) return {};
  return model_->Entry(static_cast<std::size_t>(index));
}

std::string QtComboBox::Text() const {
  const QString text = combo_->currentText();
  const int selection = combo_->currentIndex();
  // The index can outlive the text: after typing over a chosen entry it still points there, so it
  // counts only while the field shows that entry.
  if (selection >= 0 && combo_->itemText(selection) == text) return EntryText(selection);
  // A null QString equals an empty one, so the null check keeps an empty field from matching
  // before SetText has stored anything.
  if (!shownText_.isNull() && text == shownText_) return shownBytes_;
  // Typed to look exactly like an entry: that entry, in its own bytes.
  const int same = FindShownExactly(text);
  if (same >= 0) return EntryText(same);
  return FromDisplayText(text);
}

void QtComboBox::SelectPrefixOrSetText(std::string_view text) {
  const int found = FindPrefix(text);
  if (found >= 0) {
    Select(found);
  } else {
    SetText(text);
  }
}

void QtComboBox::SelectEntryOrSetText(std::string_view entry) {
  // Entries equal but for case sort together; the exact one is among those that begin like it.
  const int first = FindPrefix(entry);
  // With "BERN", "Bern" and "Bernau" in that order, looking for "Bern" passes over the first and
  // selects the second; the walk ends at the first entry that no longer begins with the text.
  for (std::size_t at = static_cast<std::size_t>(std::max(first, 0)); first >= 0 && at < model_->Count();
       ++at) {
    const std::string candidate = model_->Entry(at);
    if (candidate == entry) {
      Select(static_cast<int>(at));
      return;
    }
    if (CompareCaseBlind(std::string_view(candidate).substr(0, entry.size()), entry) != 0) break;
  }
  SetText(entry);
}

void QtComboBox::SetText(std::string_view bytes) {
  shownBytes_ = std::string(bytes);
  shownText_ = ToDisplayText(bytes);
  Restore(-1, shownText_);
}

}  // namespace velmar::platform
