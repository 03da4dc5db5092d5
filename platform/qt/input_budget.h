// Counts the input events that reach a window and its children, and reports when a budget is spent.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace velmar::platform {

// Installed on the application while it counts. Mouse moves, presses, releases, double clicks, key presses
// and releases and wheel turns count once each, however far Qt passes them on to parent widgets.
class InputBudget : public QObject {
 public:
  // countMouseMoves false: the pointer moving over the window (to read a tooltip, say) costs nothing.
  InputBudget(QWidget* window, int budget, std::function<void()> onSpent, bool countMouseMoves = true);

  int Remaining() const { return remaining_; }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  bool Reaches(const QObject* receiver) const;

  QPointer<QWidget> window_;
  int remaining_;
  std::function<void()> onSpent_;
  bool countMouseMoves_;
  // The last counted delivery, to tell an event passed on to a parent from a new one.
  QPointer<QWidget> lastReceiver_;
  int lastType_ = 0;
  quint64 lastTimestamp_ = 0;
};

}  // namespace velmar::platform
