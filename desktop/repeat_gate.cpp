#include "desktop/repeat_gate.h"

#include <QTimer>

namespace velmar::desktop {

bool RepeatGate::Pass() {
  if (!open_) return false;
  open_ = false;
  // A zero timer fires at the next turn of the event loop, not within the request's own handling.
  QTimer::singleShot(0, this, [this] { open_ = true; });
  return true;
}

}  // namespace velmar::desktop
