// A lowered limit on the size of files this process writes: a portable stand-in for a full disk.
#pragma once

#include <sys/resource.h>

namespace velmar::testing {

// While it lives, a write that would take a file past the limit raises SIGXFSZ, which ends a program that
// does not hold it back, and fails with EFBIG. Use it in a child process (RunInChild), so that a program
// that is ended shows as a failed test.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &old_) != 0) return;
    rlimit lowered = old_;
    lowered.rlim_cur = old_.rlim_max == RLIM_INFINITY || bytes < old_.rlim_max ? bytes : old_.rlim_max;
    active_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    if (active_) ::setrlimit(RLIMIT_FSIZE, &old_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool Active() const { return active_; }

 private:
  rlimit old_{};
  bool active_ = false;
};

}  // namespace velmar::testing
