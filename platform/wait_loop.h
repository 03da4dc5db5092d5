// Handling the window's events while a step waits for Continue.
#pragma once

namespace velmar::platform {

class WaitLoop {
 public:
  virtual ~WaitLoop() = default;

  // Handles events until `waiting` is false. Blocks on the event queue, never spins. It also ends the wait,
  // setting `waiting` false itself, when the application quits or once 100 input events have reached the
  // window during this call.
  virtual void RunWaitLoop(bool& waiting) = 0;
  // Called after the window logic set `waiting` to false from an event handler, so that the loop notices.
  virtual void Wake() = 0;
};

}  // namespace velmar::platform
