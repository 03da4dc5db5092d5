// The window area the map view paints into, as the window logic sees it: something to ask for a repaint.
#pragma once

namespace velmar::platform {

class MapSurface {
 public:
  virtual ~MapSurface() = default;
  // Schedules a repaint of the whole area, background erased; it happens when events are next handled.
  virtual void Invalidate() = 0;
  // Repaints what is scheduled before returning.
  virtual void UpdateNow() = 0;
};

}  // namespace velmar::platform
