// Long work that must run on the window's thread (it changes what the window shows), done a slice at a time
// with the window's events handled between slices, showing it is busy and offering to cancel it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace velmar::platform {

class SlicedWork {
 public:
  // How far the work has got, done of total in any unit.
  struct Progress {
    std::uint64_t done = 0;
    std::uint64_t total = 0;
  };
  // Asked between two pieces of a slice: whether the slice may go on.
  using TimeLeft = std::function<bool()>;
  // One slice: does pieces while time is left; true while work is left.
  using Slice = std::function<bool(const TimeLeft& timeLeft, Progress& progress)>;

  virtual ~SlicedWork() = default;

  // Runs slices until one says no work is left (true) or the user cancels (false, after the slice that was
  // running). label: what the busy indicator shows.
  virtual bool Run(std::string_view label, const Slice& slice) = 0;
};

}  // namespace velmar::platform
