// A push button the window logic turns on and off.
#pragma once

#include <QPointer>
#include <QPushButton>

#include "platform/button.h"

namespace velmar::platform {

// A button turned off while it has the keyboard focus gets the focus back when it is turned on again, unless
// the focus has moved on meanwhile: Continue is off between two pauses, and stepping from the keyboard must
// not lose its place.
class QtButton : public Button {
 public:
  explicit QtButton(QPushButton* button) : button_(button) {}
  QPushButton* Widget() const { return button_; }
  void Enable(bool enabled) override;
  bool IsEnabled() const override { return button_->isEnabled(); }

 private:
  QPushButton* button_;
  bool focusToRestore_ = false;
  // Where the toolkit put the focus when the button was turned off.
  QPointer<QWidget> focusParkedOn_;
};

}  // namespace velmar::platform
