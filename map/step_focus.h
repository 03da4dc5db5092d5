// What the shown step of a command is about, for a map that marks it: the city the step took, the road it
// came by, and the cities a breadth-first walk has queued but not yet taken.
#pragma once

#include <cstddef>
#include <vector>

namespace velmar {

// Cities and roads go by their ids (Network::CityId, Network::RoadId); kNoFocus where there is none. Kept by
// the window logic for the step it shows, Back and Continue included.
struct StepFocus {
  static constexpr std::size_t kNoFocus = static_cast<std::size_t>(-1);

  std::size_t city = kNoFocus;
  std::size_t road = kNoFocus;

  bool IsQueued(std::size_t cityId) const { return cityId < queued_.size() && queued_[cityId]; }
  std::size_t QueuedCount() const { return queuedCount_; }

  void Clear() {
    city = road = kNoFocus;
    queued_.clear();
    queuedCount_ = 0;
  }
  // The step took the city (kNoFocus: none) by the road; a queued city taken leaves the queue.
  void Take(std::size_t cityId, std::size_t roadId) {
    city = cityId;
    road = roadId;
    Unqueue(cityId);
  }
  void Queue(std::size_t cityId) {
    if (cityId == kNoFocus) return;
    if (cityId >= queued_.size()) queued_.resize(cityId + 1, false);
    if (!queued_[cityId]) ++queuedCount_;
    queued_[cityId] = true;
  }
  void Unqueue(std::size_t cityId) {
    if (!IsQueued(cityId)) return;
    queued_[cityId] = false;
    --queuedCount_;
  }

 private:
  std::vector<bool> queued_;  // by city id
  std::size_t queuedCount_ = 0;
};

}  // namespace velmar
