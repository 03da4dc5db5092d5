// What the platform does while a step's pause is shown: the window waits for its user, the in-memory one goes
// on at once.
#pragma once

namespace velmar::platform {

class PauseHost {
 public:
  virtual ~PauseHost() = default;

  // A pause is shown and waits for Continue. True: the wait ends as soon as this returns (a window without a
  // user); false: it lasts until one of the window's handlers ends it. Never runs an event loop of its own.
  virtual bool PauseShown() = 0;
  // The pause shown last is over (Continue, a command chosen, Run to End, the window closing).
  virtual void PauseEnded() = 0;
};

}  // namespace velmar::platform
