/*
 * Passes blocks between the stream's thread and one writer thread. The put area fills filling_;
 * when it is full or the stream is flushed, Hand swaps it with writing_ and sets toWrite_, which
 * Serve takes as its signal to write and clears when done. lock_ guards toWrite_, error_ and
 * stop_, and changed_ wakes both sides. The first error stays in error_, and from then on Hand
 * refuses every block.
 */
#include "cli/background_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmar::cli {

BackgroundOutput::BackgroundOutput(int fd, std::size_t blockBytes)
    : fd_(fd), blockBytes_(blockBytes < 1 ? 1 : blockBytes) {
  filling_ = std::make_unique_for_overwrite<char[]>(blockBytes_);
  writing_ = std::make_unique_for_overwrite<char[]>(blockBytes_);
  ResetPut();
  // Started last, since Serve uses the members set up before it.
  thread_ = std::thread([this] { Serve(); });
}

BackgroundOutput::~BackgroundOutput() {
  sync();
  {
    const std::lock_guard<std::mutex> lock(lock_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

int BackgroundOutput::Error() {
  const std::lock_guard<std::mutex> lock(lock_);
  return error_;
}

void BackgroundOutput::ResetPut() {
  setp(filling_.get(), filling_.get() + blockBytes_);
}

bool BackgroundOutput::Hand() {
  const std::size_t filled = static_cast<std::size_t>(pptr() - pbase());
  std::unique_lock<std::mutex> lock(lock_);
  changed_.wait(lock, [&] { return toWrite_ == 0 || error_ != 0; });
  if (error_ != 0) return false;
  if (filled > 0) {
    // The filled block goes to the thread; the one it wrote last is filled next.
    writing_.swap(filling_);
    toWrite_ = filled;
  }
  lock.unlock();
  changed_.notify_all();
  ResetPut();
  return true;
}

BackgroundOutput::int_type BackgroundOutput::overflow(int_type c) {
  if (!Hand()) return traits_type::eof();
  // An eof argument only asks for room, so nothing is stored and not_eof reports success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize BackgroundOutput::xsputn(const char* data, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    if (pptr() == epptr() && !Hand()) return done;
    const std::streamsize room = epptr() - pptr();
    const std::streamsize now = count - done < room ? count - done : room;
    std::memcpy(pptr(), data + done, static_cast<std::size_t>(now));
    pbump(static_cast<int>(now));
    done += now;
  }
  return done;
}

int BackgroundOutput::sync() {
  if (!Hand()) return -1;
  std::unique_lock<std::mutex> lock(lock_);
  changed_.wait(lock, [&] { return toWrite_ == 0 || error_ != 0; });
  return error_ == 0 ? 0 : -1;
}

void BackgroundOutput::Serve() {
  std::unique_lock<std::mutex> lock(lock_);
  for (;;) {
    changed_.wait(lock, [&] { return toWrite_ != 0 || stop_; });
    if (toWrite_ == 0) return;  // stopped with nothing left
    const char* const block = writing_.get();
    const std::size_t size = toWrite_;
    lock.unlock();
    int error = 0;
    for (std::size_t done = 0; done < size;) {
      const ssize_t wrote = ::write(fd_, block + done, size - done);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) {
        // A write that takes no bytes counts as a full disk, as retrying it could loop forever.
        error = wrote < 0 ? errno : ENOSPC;
        break;
      }
      done += static_cast<std::size_t>(wrote);
    }
    lock.lock();
    // Cleared only after the write: a nonzero count is what keeps Hand from swapping the block
    // away while it is being written.
    toWrite_ = 0;
    if (error != 0 && error_ == 0) error_ = error;
    changed_.notify_all();
  }
}

bool TakesBackgroundOutput(int fd, int otherFd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  struct stat other {};
  // A second descriptor that fstat cannot read, a closed one say, counts as a different file.
  return ::fstat(otherFd, &other) != 0 || other.st_dev != info.st_dev || other.st_ino != info.st_ino;
}

}  // namespace velmar::cli
