// How far a whole load has got (reading, naming, placing the roads and the cities, the pickers' order), told
// as it goes, and the stop a cancel asks for, looked at often enough that a load ends soon after it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace velmar {

// Thrown out of a load that was asked to stop; whatever the load made is released on the way out.
struct LoadStopped {};

class LoadTicker {
 public:
  // Told done of total units; returning false asks the load to stop. Called only on the thread that made
  // the ticker, the load's own, and at most every few milliseconds' work.
  using Report = std::function<bool(std::uint64_t done, std::uint64_t total)>;

  LoadTicker() = default;  // never stops, tells no one
  LoadTicker(Report report, std::uint64_t total);

  // The load has got to `done` units: told (on the load's thread) and, once a stop was asked, LoadStopped
  // thrown. On the other threads of a parallel step only the stop is looked at.
  void At(std::uint64_t done);
  // The same, `done` units into the current stage (see Stage).
  void Within(std::uint64_t done) { At(stageStart_.load(std::memory_order_relaxed) + done); }
  // As Within, but says the stop (false) instead of throwing it.
  bool TellWithin(std::uint64_t done);
  // Looks whether the load is to stop (and tells the progress as it last was, on the load's thread).
  void Check();
  // Starts the next stage of `units` units; the one before counts as done.
  void Stage(std::uint64_t units);

  bool StopAsked() const { return stop_.load(std::memory_order_relaxed); }
  std::uint64_t Total() const { return total_; }

 private:
  Report report_;
  std::uint64_t total_ = 0;
  std::atomic<std::uint64_t> stageStart_{0};  // read by the other threads of a parallel step
  std::uint64_t stageEnd_ = 0;
  std::uint64_t lastDone_ = 0;  // the load's thread only
  std::thread::id owner_ = std::this_thread::get_id();
  std::atomic<bool> stop_{false};
};

}  // namespace velmar
