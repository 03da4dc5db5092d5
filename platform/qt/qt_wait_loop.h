// A pause for Continue: a nested event loop that sleeps until the wait is over.
#pragma once

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "platform/wait_loop.h"

namespace velmar::platform {

class QtWaitLoop : public WaitLoop {
 public:
  // The input events that end a wait by themselves once this many have reached the window in one wait.
  static constexpr int kInputBudget = 100;

  // window: the main window; input to it and to its children counts against the budget.
  explicit QtWaitLoop(QWidget* window) : window_(window) {}

  // Handles every event (repaints, clicks, keys, menus) while it waits; time alone never ends the wait.
  void RunWaitLoop(bool& waiting) override;
  void Wake() override;
  // Whether mouse moves count against the budget (they do unless turned off); from the next wait on.
  void SetMouseMovesCount(bool count) { mouseMovesCount_ = count; }
  bool MouseMovesCount() const { return mouseMovesCount_; }

 private:
  QPointer<QWidget> window_;
  bool mouseMovesCount_ = true;
  std::vector<QEventLoop*> loops_;  // the waits in progress, innermost last
};

}  // namespace velmar::platform
