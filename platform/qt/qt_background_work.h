// Long work on a thread of its own while the window handles its events, with a progress box after a moment.
#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/background_work.h"
#include "platform/qt/progress_dialog.h"

namespace velmar::platform {

// Work that ends within the show delay is waited for as a plain call would be: no box appears and no event
// is handled meanwhile, so a small file opens exactly as it always has. Longer work gets the window-modal
// progress box, and the window repaints and answers while the work goes on.
class QtBackgroundWork : public BackgroundWork {
 public:
  static constexpr std::chrono::milliseconds kShowDelay{300};

  // owner: the main window the progress box is modal on.
  explicit QtBackgroundWork(QWidget* owner) : owner_(owner) {}

  void Run(std::string_view label, const Work& work) override;

  // The progress box while it is shown; null otherwise.
  ProgressDialog* Dialog() const { return dialog_; }

  // Test hooks: how long the work may take before the box shows; a call made with the box once it shows;
  // a call on the working thread at every progress report, before it reads whether to cancel.
  void SetShowDelay(std::chrono::milliseconds delay) { showDelay_ = delay; }
  // Told true when the box shows, false once it has gone: the window shows it is busy beside Continue too.
  void SetBusyListener(std::function<void(bool busy)> listener) { busyListener_ = std::move(listener); }
  void SetShownHook(std::function<void(ProgressDialog& dialog)> hook) { shownHook_ = std::move(hook); }
  void SetWorkerHook(std::function<void(std::uint64_t done, std::uint64_t total)> hook) {
    workerHook_ = std::move(hook);
  }

 private:
  QPointer<QWidget> owner_;
  QPointer<ProgressDialog> dialog_;
  std::chrono::milliseconds showDelay_ = kShowDelay;
  std::function<void(ProgressDialog&)> shownHook_;
  std::function<void(bool)> busyListener_;
  std::function<void(std::uint64_t, std::uint64_t)> workerHook_;
};

}  // namespace velmar::platform
