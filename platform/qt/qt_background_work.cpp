#include "platform/qt/qt_background_work.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/qt/qt_text.h"

namespace velmar::platform {
namespace {

// How often the box reads the work's progress and looks whether it has ended.
constexpr std::chrono::milliseconds kPollInterval{30};
// How often the window's events are handled before the box shows.
constexpr std::chrono::milliseconds kHandleEvery{10};

// What the working thread and the window's thread share.
struct Shared {
  std::atomic<std::uint64_t> done{0};
  std::atomic<std::uint64_t> total{0};
  std::atomic<bool> cancel{false};
  std::mutex mutex;
  std::condition_variable ended;
  bool finished = false;  // under mutex
  std::exception_ptr failure;

  bool Finished() {
    const std::lock_guard lock(mutex);
    return finished;
  }
};

}  // namespace

void QtBackgroundWork::Run(std::string_view label, const Work& work) {
  auto shared = std::make_shared<Shared>();
  const Progress progress = [shared, hook = workerHook_](std::uint64_t done, std::uint64_t total) {
    shared->done.store(done, std::memory_order_relaxed);
    shared->total.store(total, std::memory_order_relaxed);
    if (hook) hook(done, total);
    return !shared->cancel.load();
  };
  std::thread worker([shared, &work, &progress] {
    try {
      work(progress);
    } catch (...) {
      shared->failure = std::current_exception();
    }
    {
      const std::lock_guard lock(shared->mutex);
      shared->finished = true;
    }
    shared->ended.notify_all();
  });

  // Until the box shows, the window's events that are not the user's (repaints, timers) go on being handled,
  // a few milliseconds apart, so the window never stands still.
  bool finished = false;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const auto left = showDelay_ - std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now() - start);
    {
      std::unique_lock lock(shared->mutex);
      finished = shared->ended.wait_for(lock, std::clamp(left, std::chrono::milliseconds(0), kHandleEvery),
                                        [&] { return shared->finished; });
    }
    if (finished || left <= std::chrono::milliseconds(0)) break;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  if (!finished) {
    // Taking longer: the box shows, modal on the window, and the events are handled until the work ends.
    dialog_ = new ProgressDialog(owner_, ToDisplayText(label));
    QObject::connect(dialog_, &ProgressDialog::cancelAsked, dialog_,
                     [shared] { shared->cancel.store(true); });
    dialog_->ShowProgress(shared->done.load(), shared->total.load());
    dialog_->show();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (dialog_ != nullptr) dialog_->ShowProgress(shared->done.load(), shared->total.load());
      if (shared->Finished()) loop.quit();
    });
    poll.start(kPollInterval);
    if (busyListener_) busyListener_(true);
    if (shownHook_) shownHook_(*dialog_);
    if (!shared->Finished()) loop.exec();
    poll.stop();
    // The application may be quitting, which ends every event loop: the work is cancelled then.
    if (!shared->Finished()) shared->cancel.store(true);
    if (ProgressDialog* dialog = dialog_.data()) {
      dialog_ = nullptr;
      dialog->hide();
      delete dialog;
    }
    if (busyListener_) busyListener_(false);
  }
  worker.join();
  if (shared->failure) std::rethrow_exception(shared->failure);
}

}  // namespace velmar::platform
