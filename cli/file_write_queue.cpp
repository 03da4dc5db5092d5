#include "cli/file_write_queue.h"

#include <algorithm>
#include <new>
#include <optional>

#include "platform/checked_file_writer.h"
#include "platform/file_error.h"

namespace velmar::cli {
namespace {

std::string FolderPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace

FileWriteQueue::FileWriteQueue(unsigned workers, std::size_t mostHeld) : mostHeld_(mostHeld) {
  workers = std::max(workers, 1u);
  workers_.reserve(workers);
  for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

FileWriteQueue::~FileWriteQueue() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    if (failure_.empty()) failure_ = "stopped";  // what is still queued is dropped
  }
  jobQueued_.notify_all();
  turnPassed_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

unsigned FileWriteQueue::WorkersForMachine() {
  return std::max(std::thread::hardware_concurrency(), 1u);
}

bool FileWriteQueue::Add(std::string path, Maker make, std::size_t weight, std::string& error) {
  std::unique_lock lock(mutex_);
  // One file at a time past the limit: the one that waits for room is let in once all before it are made.
  roomMade_.wait(lock, [&] { return !failure_.empty() || held_ == 0 || held_ + weight <= mostHeld_; });
  if (!failure_.empty()) {
    error = failure_;
    return false;
  }
  const std::string folder = FolderPart(path);
  if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end()) folders_.push_back(folder);
  waiting_.push_back(Job{queued_++, std::move(path), std::move(make), weight});
  held_ += weight;
  lock.unlock();
  jobQueued_.notify_one();
  return true;
}

bool FileWriteQueue::Finish(std::string& error) {
  std::unique_lock lock(mutex_);
  turnPassed_.wait(lock, [&] { return placed_ == queued_; });
  if (!failure_.empty()) {
    error = failure_;
    return false;
  }
  for (const std::string& folder : folders_) platform::SyncFolderOf(folder + ".");
  folders_.clear();
  return true;
}

void FileWriteQueue::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    jobQueued_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) return;  // stopping, and nothing left
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    WriteJob(job);
    lock.lock();
  }
}

// Makes the file and writes it beside its target, all of it while other workers do the same; then waits
// for its turn to put it in place, so that the files appear in queue order and none after a failure does.
void FileWriteQueue::WriteJob(Job& job) {
  std::string error;
  std::optional<platform::CheckedFileWriter> file;
  {
    std::unique_lock lock(mutex_);
    const bool dropped = !failure_.empty();
    lock.unlock();
    if (!dropped) {
      try {
        std::string bytes;
        if (!job.make(bytes, error)) {
          error = job.path + ": " + error;
        } else {
          job.make = nullptr;  // what it held goes now
          file.emplace(job.path);
          file->Write(bytes);
          bytes = std::string();
          file->Sync();
        }
      } catch (const platform::FileError& failure) {
        error = failure.what();
      } catch (const std::bad_alloc&) {
        error = "There is not enough memory to write " + job.path + ".";
      }
    }
  }
  job.make = nullptr;
  std::unique_lock lock(mutex_);
  held_ -= job.weight;
  roomMade_.notify_one();
  turnPassed_.wait(lock, [&] { return placed_ == job.number; });
  if (failure_.empty() && !error.empty()) failure_ = error;
  if (failure_.empty()) {
    // Its turn: no other worker puts a file in place or fails until this one is done.
    lock.unlock();
    try {
      file->Commit(/*syncFolder=*/false);
    } catch (const platform::FileError& failure) {
      error = failure.what();
    }
    lock.lock();
    if (failure_.empty() && !error.empty()) failure_ = error;
  }
  file.reset();  // a file not put in place leaves no temporary behind
  ++placed_;
  if (!failure_.empty()) roomMade_.notify_all();  // an Add waiting for room learns of it
  lock.unlock();
  // Only the next file's worker goes on, but which one waits for it is not known.
  turnPassed_.notify_all();
}

}  // namespace velmar::cli
