// A pause for Continue in the window: the window's own event loop goes on; the pause counts the input that
// reaches the window, and a hundred inputs end it as Continue would.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "platform/pause_host.h"
#include "platform/qt/input_budget.h"

namespace velmar::platform {

class QtPauseHost : public PauseHost {
 public:
  // The input events that end a pause by themselves once this many have reached the window during it.
  static constexpr int kInputBudget = 100;

  // window: the main window; input to it and to its children counts against the budget.
  explicit QtPauseHost(QWidget* window) : window_(window) {}
  ~QtPauseHost() override;

  // When a pause's budget is spent: onSpent as the input that spent it arrives (the wait ends), goOn from the
  // event loop once that input has been handled (the command goes on).
  void SetOnBudgetSpent(std::function<void()> onSpent, std::function<void()> goOn) {
    onSpent_ = std::move(onSpent);
    onGoOn_ = std::move(goOn);
  }

  // Starts counting and returns at once: the pause lasts until a handler ends it.
  bool PauseShown() override;
  void PauseEnded() override;
  // Whether mouse moves count against the budget (they do unless turned off); from the next pause on.
  void SetMouseMovesCount(bool count) { mouseMovesCount_ = count; }
  bool MouseMovesCount() const { return mouseMovesCount_; }
  // A pause is counting its input.
  bool Counting() const { return budget_ != nullptr; }

 private:
  QPointer<QWidget> window_;
  bool mouseMovesCount_ = true;
  std::function<void()> onSpent_;
  std::function<void()> onGoOn_;
  std::unique_ptr<InputBudget> budget_;
};

}  // namespace velmar::platform
