#include "platform/qt/qt_wait_loop.h"

#include <QCoreApplication>

#include "platform/qt/input_budget.h"

namespace velmar::platform {

void QtWaitLoop::RunWaitLoop(bool& waiting) {
  if (!waiting) return;
  QEventLoop loop;
  InputBudget budget(
      window_, kInputBudget,
      [&] {
        waiting = false;
        loop.quit();
      },
      mouseMovesCount_);
  QCoreApplication::instance()->installEventFilter(&budget);
  loops_.push_back(&loop);
  loop.exec();
  loops_.pop_back();
  QCoreApplication::instance()->removeEventFilter(&budget);
  // Continue and the budget end the loop with `waiting` already false. Otherwise the application quits: every
  // event loop ends then (and any started later ends at once), and so does the wait.
  waiting = false;
}

void QtWaitLoop::Wake() {
  for (QEventLoop* loop : loops_) loop->quit();
}

}  // namespace velmar::platform
