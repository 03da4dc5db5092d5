#include "network/parallel_for.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace velmar {
namespace {

// Set on the pool's own threads, and on a caller while the pool runs its parts: a ParallelFor from inside a
// part cannot wait for the pool that runs it, and starts threads of its own instead.
thread_local bool insidePool = false;

// Threads kept from one ParallelFor to the next. A load runs some forty parallel steps; a thread started
// anew for each part of each of them costs its start and, as the system keeps only a few stacks, fresh stack
// and arena pages first touched by every core at once, where they contend for the process's page tables.
// One caller at a time: another caller, or one inside a part, starts threads of its own as before.
class WorkerPool {
 public:
  // The pool of this process: a child made by fork has none of its parent's threads, and makes its own.
  static WorkerPool& Get() {
    static std::mutex made;
    static WorkerPool* pool = nullptr;
    static std::vector<WorkerPool*> parents;  // a parent's pool, kept as it may be locked for good
    const std::lock_guard<std::mutex> lock(made);
    const pid_t pid = ::getpid();
    if (pool != nullptr && pool->pid_ != pid) {
      parents.push_back(pool);
      pool = nullptr;
    }
    // Never ended: its threads wait until the process ends, which takes them with it.
    if (pool == nullptr) pool = new WorkerPool(pid);
    return *pool;
  }

  // Runs run(part) for every part, part 0 on the caller, the others on the pool's threads or, when fewer
  // are to be had, on the caller as well. False, with nothing run, when the pool is busy with another
  // caller's parts.
  bool TryRun(std::size_t parts, const std::function<void(std::size_t)>& run) {
    if (insidePool) return false;
    std::unique_lock<std::mutex> caller(callerLock_, std::try_to_lock);
    if (!caller.owns_lock()) return false;
    Grow(parts - 1);
    {
      const std::lock_guard<std::mutex> lock(lock_);
      run_ = &run;
      parts_ = parts;
      next_ = 1;
      open_ = true;
      ++generation_;
    }
    wake_.notify_all();
    insidePool = true;
    run(0);
    Claim(run, parts);
    insidePool = false;
    std::unique_lock<std::mutex> lock(lock_);
    open_ = false;  // every part is claimed: no thread takes the job from here on
    done_.wait(lock, [&] { return active_ == 0; });
    run_ = nullptr;
    return true;
  }

 private:
  explicit WorkerPool(pid_t pid) : pid_(pid) {}

  // Starts threads until there are `wanted` (at most one fewer than the cores); with no thread to be had,
  // the parts run on those there are.
  void Grow(std::size_t wanted) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    wanted = std::min(wanted, cores - 1);
    try {
      while (threads_.size() < wanted) {
        threads_.emplace_back([this] { Serve(); });
        threads_.back().detach();
      }
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
  }

  // The parts not yet taken, one at a time.
  void Claim(const std::function<void(std::size_t)>& run, std::size_t parts) {
    for (;;) {
      std::size_t part;
      {
        const std::lock_guard<std::mutex> lock(lock_);
        if (next_ >= parts) return;
        part = next_++;
      }
      run(part);
    }
  }

  void Serve() {
    insidePool = true;
    std::unique_lock<std::mutex> lock(lock_);
    // A thread that starts while a job is open joins it.
    std::uint64_t seen = open_ ? generation_ - 1 : generation_;
    for (;;) {
      wake_.wait(lock, [&] { return open_ && generation_ != seen; });
      seen = generation_;
      const std::function<void(std::size_t)>& run = *run_;
      const std::size_t parts = parts_;
      ++active_;
      lock.unlock();
      Claim(run, parts);
      lock.lock();
      if (--active_ == 0) done_.notify_one();
    }
  }

  const pid_t pid_;
  std::mutex callerLock_;  // held by the one caller whose parts run
  std::mutex lock_;        // the job's fields below
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(std::size_t)>* run_ = nullptr;
  std::size_t parts_ = 0;
  std::size_t next_ = 0;  // the next part to be taken
  bool open_ = false;
  std::uint64_t generation_ = 0;
  std::size_t active_ = 0;  // threads working on the open job
  std::vector<std::thread> threads_;
};

// The parts on threads started for them alone.
void RunOnOwnThreads(std::size_t parts, const std::function<void(std::size_t)>& run) {
  std::vector<std::thread> threads;
  std::size_t started = 1;
  try {
    threads.reserve(parts - 1);
    for (; started < parts; ++started) threads.emplace_back(run, started);
  } catch (const std::exception&) {
    // No thread to be had: the parts not started run here.
  }
  for (std::size_t part = started; part < parts; ++part) run(part);
  run(0);
  for (std::thread& thread : threads) thread.join();
}

}  // namespace

std::size_t PartCount(std::size_t items, std::size_t minimumPart) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(items / std::max<std::size_t>(minimumPart, 1), 1, cores);
}

void ParallelFor(std::size_t parts, const std::function<void(std::size_t part)>& work) {
  if (parts <= 1) {
    if (parts == 1) work(0);
    return;
  }
  // A part that throws (memory running out, say) must not end the program: the first exception is kept
  // and thrown here once every part has ended.
  std::mutex failedLock;
  std::exception_ptr failed;
  const std::function<void(std::size_t)> run = [&](std::size_t part) {
    try {
      work(part);
    } catch (...) {
      const std::lock_guard<std::mutex> lock(failedLock);
      if (!failed) failed = std::current_exception();
    }
  };
  WorkerPool* pool = nullptr;
  try {
    pool = &WorkerPool::Get();
  } catch (const std::exception&) {  // no memory for it: threads of the call's own
  }
  if (pool == nullptr || !pool->TryRun(parts, run)) RunOnOwnThreads(parts, run);
  if (failed) std::rethrow_exception(failed);
}

}  // namespace velmar
