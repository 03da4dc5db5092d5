// Reads the ids of the far cities of a run of road entries, each a few entries after asking for its record,
// so that the records come from memory together rather than one after the other.
#pragma once

#include <cstddef>
#include <cstdint>

#include "network/city.h"
#include "network/road.h"

namespace velmar {

// found(k, id) is called for the k-th entry added (the first is 0) with the id of its far city, in the order
// the entries were added: a few entries after it was added, the last ones by Finish.
template <typename Found>
class FarEndReader {
 public:
  explicit FarEndReader(Found found) : found_(found) {}

  void Add(const Road& road) {
    if (count_ >= kAhead) Read(count_ - kAhead);
    ahead_[count_ % kAhead] = road.to;
    __builtin_prefetch(&road.to->id);
    ++count_;
  }
  void Finish() {
    for (std::size_t k = count_ > kAhead ? count_ - kAhead : 0; k < count_; ++k) Read(k);
  }

 private:
  static constexpr std::size_t kAhead = 16;
  void Read(std::size_t k) { found_(k, ahead_[k % kAhead]->id); }

  Found found_;
  const City* ahead_[kAhead] = {};  // the far cities asked for and not yet read, by k modulo kAhead
  std::size_t count_ = 0;
};

}  // namespace velmar
