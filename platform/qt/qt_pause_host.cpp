#include "platform/qt/qt_pause_host.h"

#include <QCoreApplication>
#include <QTimer>

namespace velmar::platform {

QtPauseHost::~QtPauseHost() {
  PauseEnded();
}

bool QtPauseHost::PauseShown() {
  PauseEnded();
  budget_ = std::make_unique<InputBudget>(
      window_, kInputBudget,
      [this] {
        // Inside the filter, while the input that spent the budget is delivered: the wait ends now, and the
        // command goes on from the event loop once that input has been handled (the budget itself is only
        // deleted later, from the event loop too).
        PauseEnded();
        if (onSpent_) onSpent_();
        if (window_ != nullptr && onGoOn_) QTimer::singleShot(0, window_.data(), [this] { onGoOn_(); });
      },
      mouseMovesCount_);
  // Counted from the event loop's next turn, when the pause is on screen: inputs handled with the one that
  // ended the pause before (a key held down, a batch of them) do not count against this one.
  if (window_ != nullptr) {
    QTimer::singleShot(0, window_.data(), [this, counting = budget_.get()] {
      if (budget_.get() == counting) QCoreApplication::instance()->installEventFilter(counting);
    });
  }
  return false;
}

void QtPauseHost::PauseEnded() {
  if (budget_ == nullptr) return;
  QCoreApplication::instance()->removeEventFilter(budget_.get());
  // Deleted from the event loop: this may be called from inside the filter's own handling of an event.
  budget_.release()->deleteLater();
}

}  // namespace velmar::platform
