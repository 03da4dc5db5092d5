// Long work, such as reading a large file, done away from the window's event handling while it shows how far
// the work has got and offers to cancel it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace velmar::platform {

class BackgroundWork {
 public:
  // Told how far the work has got, done of total in any unit; false once the user asked to cancel, and the
  // work should then end soon. Safe to call from any thread.
  using Progress = std::function<bool(std::uint64_t done, std::uint64_t total)>;
  using Work = std::function<void(const Progress& progress)>;

  virtual ~BackgroundWork() = default;

  // Runs the work to its end and returns then, like a plain call. The work may run on another thread while
  // the window goes on handling its events, so it must touch nothing the window shows or uses; whatever it
  // makes is handed over only once Run has returned. label: what the progress shows, e.g. "Reading usa.aaa".
  virtual void Run(std::string_view label, const Work& work) = 0;
};

}  // namespace velmar::platform
