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
  void SetEntryList(std::shared_ptr<const EntryList> entries) override;
  void Select(int index) override;
  int EntryCount() const override;
  std::string EntryText(int index) const override;
  std::string Text() const override { return editText_; }
  bool TextIs(std::string_view text) const override { return editText_ == text; }
  void SelectPrefixOrSetText(std::string_view text) override;

  // What a user would do: type into the text field.
  void TypeText(std::string_view text) {
    editText_ = std::string(text);
    selection_ = -1;
  }
  int CurrentSelection() const { return selection_; }
  // Every entry's text (made once, for tests, from an entry list).
  const std::vector<std::string>& Entries() const;

 private:
  // Turns an entry list into texts of its own, before an entry is added to it.
  void Materialize();

  std::shared_ptr<const EntryList> list_;  // when set, the entries; entries_ is then only a cache
  mutable std::vector<std::string> entries_;
  std::string editText_;
  int selection_ = -1;
};

}  // namespace velmar::platform
