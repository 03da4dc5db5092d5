// A picker on a QComboBox: editable, not completing, entries in the pickers' case-blind order.
#pragma once

#include <QComboBox>

#include <string>
#include <string_view>
#include <vector>

#include "platform/combo_box.h"
#include "platform/qt/picker_entry_model.h"

namespace velmar::platform {

class QtComboBox : public ComboBox {
 public:
  explicit QtComboBox(QWidget* parent);

  QComboBox* Widget() const { return combo_; }

  void ResetContent() override;
  int AddString(std::string_view entry) override;
  void AddStrings(const std::vector<std::string>& entries) override;
  void SetCurSel(int index) override;
  int GetCount() const override;
  std::string GetLBText(int index) const override;
  std::string GetEditText() const override;
  void SelectStringOrSetText(std::string_view text) override;

 private:
  // Qt selects an entry by itself when a list fills; the picker keeps the selection and text it had.
  void Restore(int selection, const QString& text);
  void SetText(std::string_view bytes);

  QComboBox* combo_;
  PickerEntryModel* model_;
  // The bytes last put into the text field and how they showed, so they read back unchanged.
  std::string shownBytes_;
  QString shownText_;
};

}  // namespace velmar::platform
