/*
 * Runs long work in short slices on the calling thread, handling events in between. Work that ends
 * within the delay never shows a box; the rest continues from a timer inside a nested event loop,
 * with the box open. The result is true only if the work finished without being cancelled.
 */
#include "platform/qt/qt_sliced_work.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "platform/qt/qt_text.h"

namespace velmar::platform {

bool QtSlicedWork::Run(std::string_view label, const Slice& slice) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Progress progress;
  bool more = true;
  bool cancelled = false;
  const auto runSlice = [&] {
    // Each slice gets a fresh deadline and has to ask the callback whether to go on; one that
    // doesn't ask holds up the window's events.
    const Clock::time_point end = Clock::now() + sliceLength_;
    more = slice([end] { return Clock::now() < end; }, progress);
  };

  // Until the box shows, only the events that are not the user's: repaints, timers.
  while (more && Clock::now() - start < showDelay_) {
    runSlice();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  if (!more) return true;

  dialog_ = new ProgressDialog(owner_, ToDisplayText(label));
  QEventLoop loop;
  QObject::connect(dialog_, &ProgressDialog::cancelAsked, &loop, [&] {
    cancelled = true;
    loop.quit();
  });
  dialog_->ShowProgress(progress.done, progress.total);
  dialog_->show();
  QTimer next;
  // A zero interval starts the next slice as soon as waiting events are handled, which is when
  // Cancel gets through.
  next.setInterval(0);
  QObject::connect(&next, &QTimer::timeout, &loop, [&] {
    if (cancelled) return;
    runSlice();
    if (ProgressDialog* dialog = dialog_.data()) dialog->ShowProgress(progress.done, progress.total);
    if (!more) loop.quit();
  });
  next.start();
  if (busyListener_) busyListener_(true);
  loop.exec();
  next.stop();
  // The application may be quitting, which ends every event loop: the work is cancelled then.
  if (more) cancelled = true;
  if (ProgressDialog* dialog = dialog_.data()) {
    // Cleared first, so Dialog no longer gives out the box while it is being taken down.
    dialog_ = nullptr;
    dialog->hide();
    delete dialog;
  }
  if (busyListener_) busyListener_(false);
  return !cancelled;
}

}  // namespace velmar::platform
