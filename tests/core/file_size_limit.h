// A lowered limit on the size of files this process writes: a portable stand-in for a full disk.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace velmar::testing {

// While it lives, a write that would take a file past the limit fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &old_) != 0) return;
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = old_;
    lowered.rlim_cur = old_.rlim_max == RLIM_INFINITY || bytes < old_.rlim_max ? bytes : old_.rlim_max;
    active_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    if (active_) ::setrlimit(RLIMIT_FSIZE, &old_);
    if (oldHandler_ != SIG_ERR) std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool Active() const { return active_; }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_ERR;
  bool active_ = false;
};

}  // namespace velmar::testing
