// Cutting a segment to a box: what lies inside is kept exactly, what lies outside is cut at the box's edge
// along the same line, and a segment that misses the box is reported as such, however far off its ends are.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "map/segment_clip.h"

namespace velmar {
namespace {

constexpr ClipBox kBox{0.0, 0.0, 100.0, 50.0};

std::string Describe(const Segment& s) {
  return "(" + std::to_string(s.x1) + ", " + std::to_string(s.y1) + ") to (" + std::to_string(s.x2) + ", " +
         std::to_string(s.y2) + ")";
}

// The distance of a point from the line through the segment, relative to the segment's length.
double OffLine(const Segment& line, double x, double y) {
  const double dx = line.x2 - line.x1;
  const double dy = line.y2 - line.y1;
  return std::abs(dx * (y - line.y1) - dy * (x - line.x1)) / (dx * dx + dy * dy);
}

// Whether the segment meets the box, by the separating axes: the boxes around both, and the segment's line
// with all four corners on one side of it.
bool Meets(const Segment& s, const ClipBox& box) {
  if (std::max(s.x1, s.x2) < box.left || std::min(s.x1, s.x2) > box.right || std::max(s.y1, s.y2) < box.top ||
      std::min(s.y1, s.y2) > box.bottom) {
    return false;
  }
  const auto side = [&](double x, double y) {
    const long double cross = static_cast<long double>(s.x2 - s.x1) * (y - s.y1) -
                              static_cast<long double>(s.y2 - s.y1) * (x - s.x1);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
  };
  const int a = side(box.left, box.top);
  const int b = side(box.right, box.top);
  const int c = side(box.left, box.bottom);
  const int d = side(box.right, box.bottom);
  return !((a > 0 && b > 0 && c > 0 && d > 0) || (a < 0 && b < 0 && c < 0 && d < 0));
}

bool Inside(const ClipBox& box, double x, double y, double slack) {
  return x >= box.left - slack && x <= box.right + slack && y >= box.top - slack && y <= box.bottom + slack;
}

TEST(ClipSegment, CutsToTheBoxOrReportsAMiss) {
  struct Case {
    const char* what;
    Segment segment;
    bool kept;
    Segment expected;  // when kept
  };
  const Case cases[] = {
      {"inside", {10, 10, 90, 40}, true, {10, 10, 90, 40}},
      {"leaving through the right edge", {50, 10, 150, 10}, true, {50, 10, 100, 10}},
      {"entering through the top edge", {20, -30, 20, 30}, true, {20, 0, 20, 30}},
      {"crossing the whole box", {-50, 25, 150, 25}, true, {0, 25, 100, 25}},
      {"crossing the whole box backwards", {150, 25, -50, 25}, true, {100, 25, 0, 25}},
      {"through two corners", {-10, -5, 110, 55}, true, {0, 0, 100, 50}},
      {"ending on the left edge", {-20, 10, 0, 10}, true, {0, 10, 0, 10}},
      {"touching a corner only", {-10, 40, 10, 60}, true, {0, 50, 0, 50}},
      {"along the bottom edge", {-10, 50, 110, 50}, true, {0, 50, 100, 50}},
      {"one point, inside", {30, 30, 30, 30}, true, {30, 30, 30, 30}},
      {"one point, on the edge", {100, 50, 100, 50}, true, {100, 50, 100, 50}},
      {"beside the box", {-30, -10, -1, 60}, false, {}},
      {"parallel to an edge, outside", {-10, 51, 110, 51}, false, {}},
      {"passing a corner outside", {90, -20, 120, 10}, false, {}},
      {"short of the box", {150, 25, 110, 25}, false, {}},
      {"one point, outside", {101, 20, 101, 20}, false, {}},
  };
  for (const Case& c : cases) {
    Segment segment = c.segment;
    ASSERT_EQ(ClipSegment(segment, kBox), c.kept) << c.what;
    const Segment& want = c.kept ? c.expected : c.segment;  // a miss leaves the segment alone
    EXPECT_DOUBLE_EQ(segment.x1, want.x1) << c.what << ": " << Describe(segment);
    EXPECT_DOUBLE_EQ(segment.y1, want.y1) << c.what << ": " << Describe(segment);
    EXPECT_DOUBLE_EQ(segment.x2, want.x2) << c.what << ": " << Describe(segment);
    EXPECT_DOUBLE_EQ(segment.y2, want.y2) << c.what << ": " << Describe(segment);
  }
}

// Ends as far off as a projected point can be (the 32-bit range and beyond): the cut part lies in the box and
// on the segment's line, an end inside is kept bit for bit, and whether anything is kept agrees with a look
// with a test of the box's corners against the line.
TEST(ClipSegment, FarOffEndsAreCutOnTheirLine) {
  const double far = static_cast<double>(std::numeric_limits<int>::max());
  std::mt19937 random(5);
  std::uniform_real_distribution<double> anywhere(-far, far);
  std::uniform_real_distribution<double> nearBox(-20.0, 120.0);
  std::uniform_real_distribution<double> fraction(0.0, 1.0);
  int kept = 0;
  for (int i = 0; i < 4000; ++i) {
    // One end near the box (inside it half the time), the other anywhere; now and then both far off.
    Segment whole{nearBox(random), nearBox(random) / 2, anywhere(random), anywhere(random)};
    if (i % 4 == 0) whole = {anywhere(random), anywhere(random), anywhere(random), anywhere(random)};
    Segment cut = whole;
    const bool any = ClipSegment(cut, kBox);
    if (!any) {
      // Nothing of it reaches into the box, a pixel in from its edges (room for the rounding at the edges).
      ASSERT_FALSE(Meets(whole, {1, 1, 99, 49})) << Describe(whole);
      continue;
    }
    ++kept;
    const double slack = 1e-6 * (1.0 + std::abs(whole.x2 - whole.x1) + std::abs(whole.y2 - whole.y1));
    ASSERT_TRUE(Inside(kBox, cut.x1, cut.y1, slack) && Inside(kBox, cut.x2, cut.y2, slack)) << Describe(cut);
    ASSERT_LT(OffLine(whole, cut.x1, cut.y1), 1e-9) << Describe(whole) << " cut to " << Describe(cut);
    ASSERT_LT(OffLine(whole, cut.x2, cut.y2), 1e-9) << Describe(whole) << " cut to " << Describe(cut);
    if (Inside(kBox, whole.x1, whole.y1, 0.0)) {
      ASSERT_EQ(cut.x1, whole.x1);
      ASSERT_EQ(cut.y1, whole.y1);
    }
    // The direction is kept: the cut part runs the same way as the whole.
    ASSERT_GE((cut.x2 - cut.x1) * (whole.x2 - whole.x1) + (cut.y2 - cut.y1) * (whole.y2 - whole.y1), 0.0);
    // A point part way along the cut part is inside too.
    const double t = fraction(random);
    ASSERT_TRUE(Inside(kBox, cut.x1 + t * (cut.x2 - cut.x1), cut.y1 + t * (cut.y2 - cut.y1), slack));
  }
  EXPECT_GT(kept, 1000);  // the cases cut, not only missed
}

}  // namespace
}  // namespace velmar
