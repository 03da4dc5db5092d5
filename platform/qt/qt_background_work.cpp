#include "platform/qt/qt_background_work.h"

#include <QEventLoop>
#include <QTimer>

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

  bool finished = false;
  {
    std::unique_lock lock(shared->mutex);
    finished = shared->ended.wait_for(lock, showDelay_, [&] { return shared->finished; });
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
  }
  worker.join();
  if (shared->failure) std::rethrow_exception(shared->failure);
}

}  // namespace velmar::platform
