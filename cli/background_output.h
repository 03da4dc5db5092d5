// A stream buffer that gathers what is written into large blocks and writes each full block to a file
// descriptor on a thread of its own, while the run goes on making the next one.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <streambuf>
#include <thread>

namespace velmar::cli {

// The bytes reach the descriptor in the order written, a block at a time; sync (a flush) waits until all of
// them are written and fails, as a failed write does, once any write failed (a full disk, a file too large).
// After a failure the rest is refused, so the stream goes bad at once. Meant for a regular file, where no
// reader waits for a row: a terminal or a pipe wants each row as it comes and keeps the stream it has.
class BackgroundOutput : public std::streambuf {
 public:
  explicit BackgroundOutput(int fd, std::size_t blockBytes = std::size_t{64} << 10);
  // Writes what is left and waits for the thread.
  ~BackgroundOutput() override;
  BackgroundOutput(const BackgroundOutput&) = delete;
  BackgroundOutput& operator=(const BackgroundOutput&) = delete;

  // The errno of the first write that failed; 0 while none has.
  int Error();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize count) override;
  int sync() override;

 private:
  // Hands the block being filled to the thread, once it has written the one before; false after a failure.
  bool Hand();
  void Serve();
  void ResetPut();

  const int fd_;
  const std::size_t blockBytes_;
  std::unique_ptr<char[]> filling_;  // the block being filled: the put area spans it
  std::mutex lock_;
  std::condition_variable changed_;
  std::unique_ptr<char[]> writing_;  // the block the thread writes
  std::size_t toWrite_ = 0;          // its bytes; 0 when it has none
  bool stop_ = false;
  int error_ = 0;
  std::thread thread_;
};

// Whether the descriptor is a regular file that the other descriptor does not also write to: rows and
// messages sent to one file together must keep their order, which a block held back would change.
bool TakesBackgroundOutput(int fd, int otherFd);

}  // namespace velmar::cli
