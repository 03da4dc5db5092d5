// An in-memory sorted picker.
#pragma once

#include <string>
#include <vector>

#include "platform/combo_box.h"

namespace velmar::platform {

class HeadlessComboBox : public ComboBox {
 public:
  void Clear() override;
  int AddEntry(std::string_view entry) override;
  void AddEntries(const std::vector<std::string>& entries) override;
  void Select(int index) override;
  int EntryCount() const override { return static_cast<int>(entries_.size()); }
  std::string EntryText(int index) const override;
  std::string Text() const override { return editText_; }
  void SelectPrefixOrSetText(std::string_view text) override;

  // What a user would do: type into the text field.
  void TypeText(std::string_view text) {
    editText_ = std::string(text);
    selection_ = -1;
  }
  int CurrentSelection() const { return selection_; }
  const std::vector<std::string>& Entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
  std::string editText_;
  int selection_ = -1;
};

}  // namespace velmar::platform
