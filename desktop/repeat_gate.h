// Lets through at most one request per turn of the event loop, so that keys pressed faster than the window
// can show their effect are dropped instead of queued.
#pragma once

#include <QObject>

namespace velmar::desktop {

// A request that arrives while the gate is closed is dropped. The gate closes when a request passes and opens
// again at the event loop's next turn, once the request's own work (a step, its repaint) is done: keys that
// piled up meanwhile are then delivered in one batch, and only the first of them passes.
class RepeatGate : public QObject {
 public:
  explicit RepeatGate(QObject* parent = nullptr) : QObject(parent) {}

  // True, closing the gate, when a request may pass now.
  bool Pass();
  bool IsOpen() const { return open_; }

 private:
  bool open_ = true;
};

}  // namespace velmar::desktop
