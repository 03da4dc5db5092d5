/*
 * Adds the shortcuts and a Quit entry whose enabled state follows the OK button through an event
 * filter.
 */
#include "desktop/file_menu_keys.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPushButton>

namespace velmar::desktop {
namespace {

// Keeps an entry on and off with a button.
class FollowEnabled : public QObject {
 public:
  // The action owns the filter, so the two go together.
  FollowEnabled(QPushButton& button, QAction& action) : QObject(&action), action_(action) {
    button.installEventFilter(this);
    action.setEnabled(button.isEnabled());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange)
      action_.setEnabled(static_cast<QWidget*>(watched)->isEnabled());
    // False lets the button handle the event as well.
    return false;
  }

 private:
  QAction& action_;
};

}  // namespace

QAction* AddFileMenuKeys(QMenu& file, QAction* open, QAction* save, QPushButton& okButton,
                         std::function<void()> ok) {
  // Either entry may be null and then gets no shortcut.
  if (open != nullptr) open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  if (save != nullptr) save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  auto* quit = new QAction(QStringLiteral("Quit"), &file);
  // Without this, Qt on macOS may move an entry named Quit to the application menu.
  quit->setMenuRole(QAction::NoRole);
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  new FollowEnabled(okButton, *quit);
  QObject::connect(quit, &QAction::triggered, quit, [&okButton, ok = std::move(ok)] {
    // The button is held by reference and must still exist whenever Quit is triggered.
    if (okButton.isEnabled()) ok();
  });
  file.addAction(quit);
  return quit;
}

}  // namespace velmar::desktop
