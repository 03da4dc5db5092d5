// Sliced work on the window's thread: between slices the window's events are handled (user input held back
// until the busy box shows, so no command starts inside the work); after a delay the window-modal box shows
// how far it has got, and its Cancel (or Esc) ends the work after the slice running.
#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

#include "platform/qt/progress_dialog.h"
#include "platform/sliced_work.h"

namespace velmar::platform {

class QtSlicedWork : public SlicedWork {
 public:
  explicit QtSlicedWork(QWidget* owner) : owner_(owner) {}

  void SetShowDelay(std::chrono::milliseconds delay) { showDelay_ = delay; }
  // How long a slice may take before the window's events are handled.
  void SetSliceLength(std::chrono::milliseconds length) { sliceLength_ = length; }
  // Told true when the box shows, false once it has gone: the window shows it is busy beside Continue too.
  void SetBusyListener(std::function<void(bool busy)> listener) { busyListener_ = std::move(listener); }
  // The box, while it shows (for the tests).
  ProgressDialog* Dialog() const { return dialog_.data(); }

  bool Run(std::string_view label, const Slice& slice) override;

 private:
  QWidget* owner_;
  std::chrono::milliseconds showDelay_{200};
  std::chrono::milliseconds sliceLength_{15};
  QPointer<ProgressDialog> dialog_;
  std::function<void(bool)> busyListener_;
};

}  // namespace velmar::platform
