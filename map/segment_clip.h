// Cutting a line segment to a box, for drawing lines whose ends lie far outside the area drawn into.
#pragma once

namespace velmar {

struct Segment {
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
};

// The box from (left, top) to (right, bottom), its edges included.
struct ClipBox {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

// Cuts the segment to the part of it inside the box, keeping its direction: an end inside stays exactly where
// it is, an end outside moves onto the box's edge along the line. False, with the segment left as it was,
// when nothing of it lies inside; a segment that only touches the box is cut to the touching point.
bool ClipSegment(Segment& segment, const ClipBox& box);

}  // namespace velmar
