// Files made and written on all cores, put in place in the order they were queued: a stepped run's pictures
// and tables.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmar::cli {

class FileWriteQueue {
 public:
  // Makes a file's bytes (encodes a picture, say); false, with the reason, when it cannot.
  using Maker = std::function<bool(std::string& bytes, std::string& error)>;

  // `workers` threads (at least one) make and write the files. The queue holds files until their makers
  // have run and they are in place; while those hold `mostHeld` bytes of makers' weight (see Add) or more,
  // Add waits, so that memory stays bounded however long the run; one file is always let in.
  FileWriteQueue(unsigned workers, std::size_t mostHeld);
  // Waits for the files being written; those not yet in place are dropped, no temporary file left.
  ~FileWriteQueue();
  FileWriteQueue(const FileWriteQueue&) = delete;
  FileWriteQueue& operator=(const FileWriteQueue&) = delete;

  // Queues a file for `path`, written as CheckedFileWriter does. `weight`: the bytes the maker holds until
  // it has run. False, with the first failure, once any file failed: the files after it in the queue are
  // dropped and no more are taken.
  bool Add(std::string path, Maker make, std::size_t weight, std::string& error);
  // Waits until every queued file is in place and their folders are synced; false with the first failure
  // (the first in queue order), naming its file.
  bool Finish(std::string& error);

  // The worker count for a machine: one for each core.
  static unsigned WorkersForMachine();

 private:
  struct Job {
    std::size_t number;
    std::string path;
    Maker make;
    std::size_t weight;
  };
  void Work();
  void WriteJob(Job& job);

  std::mutex mutex_;
  std::condition_variable jobQueued_;   // for the idle workers
  std::condition_variable roomMade_;    // for Add, waiting while the queue is full
  std::condition_variable turnPassed_;  // for the workers waiting to put their files in place, and Finish
  std::deque<Job> waiting_;
  std::size_t queued_ = 0;  // files ever queued, numbered from 0 in order
  std::size_t placed_ = 0;  // files whose turn to be put in place has passed
  std::size_t held_ = 0;    // the weight of the files queued and not yet made
  std::size_t mostHeld_;
  bool stopping_ = false;
  std::string failure_;               // the first failure; nothing after it is put in place
  std::vector<std::string> folders_;  // one path in each folder written, to sync at the end
  std::vector<std::thread> workers_;
};

}  // namespace velmar::cli
