/*
 * Turns a push button on and off, noting where its focus went while it is off and taking it back
 * only if no focus change came between.
 */
#include "platform/qt/qt_button.h"

#include <QApplication>

namespace velmar::platform {

QtButton::~QtButton() {
  StopWatchingFocus();
}

void QtButton::StopWatchingFocus() {
  if (focusWatch_) QObject::disconnect(focusWatch_);
  focusWatch_ = {};
}

void QtButton::Enable(bool enabled) {
  if (!enabled) {
    const bool hadFocus = button_->hasFocus();
    if (hadFocus && heir_ && heir_->isEnabled() && heir_->isVisible()) heir_->setFocus(Qt::OtherFocusReason);
    button_->setEnabled(false);
    if (hadFocus) {
      focusToRestore_ = true;
      // Read after setEnabled(false), which moves the focus on if the heir did not take it.
      focusParkedOn_ = QApplication::focusWidget();
      StopWatchingFocus();
      // Connected only now, so the focus moves made above do not cancel the restore.
      focusWatch_ = QObject::connect(qApp, &QApplication::focusChanged, button_, [this] {
        focusToRestore_ = false;
        StopWatchingFocus();
      });
    }
    return;
  }
  button_->setEnabled(true);
  if (focusToRestore_) {
    focusToRestore_ = false;
    // Only if nobody moved the focus since: the user's own choice of control stands.
    if (QApplication::focusWidget() == focusParkedOn_.data()) button_->setFocus(Qt::OtherFocusReason);
  }
  StopWatchingFocus();
}

}  // namespace velmar::platform
