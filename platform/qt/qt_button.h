// A push button the window logic turns on and off.
#pragma once

#include <QPushButton>

#include "platform/button.h"

namespace velmar::platform {

class QtButton : public Button {
 public:
  explicit QtButton(QPushButton* button) : button_(button) {}
  QPushButton* Widget() const { return button_; }
  void Enable(bool enabled) override { button_->setEnabled(enabled); }
  bool IsEnabled() const override { return button_->isEnabled(); }

 private:
  QPushButton* button_;
};

}  // namespace velmar::platform
