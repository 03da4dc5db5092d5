// A picker on a QComboBox: editable, not completing, entries in the pickers' case-blind order.
#pragma once

#include <QComboBox>

#include <string>
#include <string_view>
#include <vector>

#include "platform/combo_box.h"
#include "platform/qt/picker_entry_model.h"
#include "platform/qt/picker_field.h"

namespace velmar::platform {

class QtComboBox : public ComboBox {
 public:
  explicit QtComboBox(QWidget* parent);

  PickerField* Widget() const { return combo_; }

  void Clear() override;
  int AddEntry(std::string_view entry) override;
  void AddEntries(const std::vector<std::string>& entries) override;
  void SetEntryList(std::shared_ptr<const EntryList> entries) override;
  void Select(int index) override;
  int EntryCount() const override;
  std::string EntryText(int index) const override;
  std::string Text() const override;
  void SelectPrefixOrSetText(std::string_view text) override;
  // Selects the entry that is exactly this text; when none is, puts the text into the text field.
  void SelectEntryOrSetText(std::string_view entry);

 private:
  // Qt selects an entry by itself when a list fills; the picker keeps the selection and text it had.
  void Restore(int selection, const QString& text);
  void SetText(std::string_view bytes);
  // The first entry that begins with the bytes, without regard to case, by a binary search; -1 if none.
  int FindPrefix(std::string_view bytes) const;
  // The entry that shows exactly as the text, -1 if none; looked for among the entries equal to its bytes
  // without regard to case.
  int FindShownExactly(const QString& text) const;

  PickerField* combo_;
  PickerEntryModel* model_;
  // The bytes last put into the text field and how they showed, so they read back unchanged.
  std::string shownBytes_;
  QString shownText_;
};

}  // namespace velmar::platform
