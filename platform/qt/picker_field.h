// The pickers' combo box: Enter in its text field keeps the text and goes no further, a long entry shows from
// its beginning, and the drop-down list is wide enough for its entries.
#pragma once

#include <QComboBox>

#include <cstddef>

namespace velmar::platform {

class PickerField : public QComboBox {
 public:
  // How many of the longest entries (by bytes) the list's width is measured on; a picker may hold a whole
  // network's cities, far too many to measure each.
  static constexpr int kMeasuredEntries = 32;
  // How many entries, spread evenly over the list, are looked at for their length.
  static constexpr std::size_t kLookedAtEntries = 50000;

  explicit PickerField(QWidget* parent) : QComboBox(parent) {}

  // Scrolls the text field back to its first character.
  void ShowBeginning();
  // The width the drop-down list needs for the entries it holds now, in pixels.
  int ListWidth() const;

 protected:
  // Enter and Return are the field's own: they never reach the window, whose default button would end it.
  void keyPressEvent(QKeyEvent* event) override;
  // The focus leaving the field, by a click on Continue say, shows the text from its beginning again.
  void focusOutEvent(QFocusEvent* event) override;
  void showPopup() override;
};

}  // namespace velmar::platform
