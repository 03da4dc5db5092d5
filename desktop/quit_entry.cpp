/*
 * Ties a menu entry to a button: an event filter copies the button's enabled state to the entry,
 * and choosing the entry runs the callback.
 */
#include "desktop/quit_entry.h"

#include <QAction>
#include <QEvent>
#include <QPushButton>

namespace velmar::desktop {
namespace {

// Keeps an entry on and off with a button.
class FollowEnabled : public QObject {
 public:
  FollowEnabled(QPushButton& button, QAction& action) : QObject(&action), action_(action) {
    button.installEventFilter(this);
    // The filter hears only of later changes, so the starting state is copied here.
    action.setEnabled(button.isEnabled());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange)
      action_.setEnabled(static_cast<QWidget*>(watched)->isEnabled());
    // False passes the event on, so the button still handles it.
    return false;
  }

 private:
  QAction& action_;
};

}  // namespace

void BindQuit(QAction& quit, QPushButton& okButton, std::function<void()> ok) {
  new FollowEnabled(okButton, quit);
  QObject::connect(&quit, &QAction::triggered, &quit, [&okButton, ok = std::move(ok)] {
    if (okButton.isEnabled()) ok();
  });
}

}  // namespace velmar::desktop
