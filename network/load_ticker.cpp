/*
 * Turns progress counted within stages into one total that never falls, reports it on the owner
 * thread alone, and keeps a refused report as a stop flag for the other threads.
 */
#include "network/load_ticker.h"

#include <algorithm>

namespace velmar {

LoadTicker::LoadTicker(Report report, std::uint64_t total) : report_(std::move(report)), total_(total) {}

bool LoadTicker::TellWithin(std::uint64_t done) {
  done += stageStart_.load(std::memory_order_relaxed);
  if (report_ && std::this_thread::get_id() == owner_) {
    lastDone_ = std::max(lastDone_, std::min(done, total_));
    if (!report_(lastDone_, total_)) stop_.store(true, std::memory_order_relaxed);
  }
  return !StopAsked();
}

void LoadTicker::Check() {
  if (std::this_thread::get_id() == owner_) {
    At(lastDone_);
  } else if (StopAsked()) {
    throw LoadStopped{};
  }
}

void LoadTicker::At(std::uint64_t done) {
  // May wrap below zero; TellWithin adds the same start back.
  if (!TellWithin(done - stageStart_.load(std::memory_order_relaxed))) throw LoadStopped{};
}

void LoadTicker::Stage(std::uint64_t units) {
  // Stage(100) then Stage(50) makes the start 100, the end 150.
  stageStart_.store(stageEnd_, std::memory_order_relaxed);
  stageEnd_ += units;
  At(stageEnd_ - units);
}

}  // namespace velmar
