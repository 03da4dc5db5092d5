// A push button the window logic turns on and off.
#pragma once

#include <QMetaObject>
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
  ~QtButton() override;
  QtButton(const QtButton&) = delete;
  QtButton& operator=(const QtButton&) = delete;

  QPushButton* Widget() const { return button_; }
  // Where the focus goes when the button is turned off while it has it and the heir is on (OK and Continue
  // are each other's): else the toolkit hands it to the next control, a picker whose text a Space would
  // replace.
  void SetFocusHeir(QWidget* heir) { heir_ = heir; }
  void Enable(bool enabled) override;
  bool IsEnabled() const override { return button_->isEnabled(); }

 private:
  void StopWatchingFocus();

  QPushButton* button_;
  QPointer<QWidget> heir_;
  bool focusToRestore_ = false;
  // Where the toolkit put the focus when the button was turned off.
  QPointer<QWidget> focusParkedOn_;
  // Any move of the focus after that one: a focus that went elsewhere and came back to the same widget has
  // moved all the same (OK, off during a pause, must not take back the focus Continue lost between steps).
  QMetaObject::Connection focusWatch_;
};

}  // namespace velmar::platform
