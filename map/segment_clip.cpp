#include "map/segment_clip.h"

#include <algorithm>

namespace velmar {

// Liang-Barsky: the segment is start + t × (end − start) for t in [0, 1]; each edge of the box narrows the
// range of t that stays on its inner side.
bool ClipSegment(Segment& segment, const ClipBox& box) {
  const double dx = segment.x2 - segment.x1;
  const double dy = segment.y2 - segment.y1;
  double enter = 0.0;
  double leave = 1.0;
  const auto edge = [&](double p, double q) {
    if (p == 0.0) return q >= 0.0;  // parallel to the edge: inside it or not at all
    const double t = q / p;
    if (p < 0.0) {
      if (t > leave) return false;
      enter = std::max(enter, t);
    } else {
      if (t < enter) return false;
      leave = std::min(leave, t);
    }
    return true;
  };
  if (!edge(-dx, segment.x1 - box.left) || !edge(dx, box.right - segment.x1) ||
      !edge(-dy, segment.y1 - box.top) || !edge(dy, box.bottom - segment.y1)) {
    return false;
  }
  const Segment whole = segment;
  if (enter > 0.0) {
    segment.x1 = whole.x1 + enter * dx;
    segment.y1 = whole.y1 + enter * dy;
  }
  if (leave < 1.0) {
    segment.x2 = whole.x1 + leave * dx;
    segment.y2 = whole.y1 + leave * dy;
  }
  return true;
}

}  // namespace velmar
