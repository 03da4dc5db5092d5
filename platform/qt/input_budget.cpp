/*
 * Watches events on their way to their receivers, takes one off the budget for each counted input
 * to the window or a widget inside it, and calls the callback when none is left. The filter
 * returns false on every path, so no event is held back.
 */
#include "platform/qt/input_budget.h"

#include <QEvent>
#include <QInputEvent>

#include <utility>

namespace velmar::platform {
namespace {

bool IsCountedInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}

}  // namespace

InputBudget::InputBudget(QWidget* window, int budget, std::function<void()> onSpent, bool countMouseMoves)
    : window_(window), remaining_(budget), onSpent_(std::move(onSpent)), countMouseMoves_(countMouseMoves) {}

bool InputBudget::Reaches(const QObject* receiver) const {
  // The QPointer turns null once the window is destroyed, after which nothing counts. The type
  // check must come before the cast to QWidget.
  if (window_ == nullptr || !receiver->isWidgetType()) return false;
  const auto* widget = static_cast<const QWidget*>(receiver);
  return widget == window_ || window_->isAncestorOf(widget);
}

bool InputBudget::eventFilter(QObject* receiver, QEvent* event) {
  if (remaining_ <= 0 || !IsCountedInput(event->type()) || !Reaches(receiver)) return false;
  if (!countMouseMoves_ && event->type() == QEvent::MouseMove) return false;
  auto* widget = static_cast<QWidget*>(receiver);
  const quint64 timestamp = static_cast<QInputEvent*>(event)->timestamp();
  // Qt hands an event a child ignored to its parents, one after the other, with the same type and timestamp.
  const bool passedOn = lastReceiver_ != nullptr && lastReceiver_ != widget && event->type() == lastType_ &&
                        timestamp == lastTimestamp_ && widget->isAncestorOf(lastReceiver_);
  lastReceiver_ = widget;
  lastType_ = event->type();
  lastTimestamp_ = timestamp;
  if (passedOn) return false;
  // The callback runs once: with a budget of 2, a press leaves 1 and its release 0, and from then
  // on the first test returns early.
  if (--remaining_ == 0) onSpent_();
  return false;  // the event itself goes on as usual
}

}  // namespace velmar::platform
