// What the three walks from the start city share: the start, the depth-first columns and rows, the pause
// after each reported city, and the visit records that stand for a recursion's call stack.
#pragma once

#include <cstddef>
#include <cstdint>

#include "algorithms/city_work.h"
#include "algorithms/step_view.h"

namespace velmar::walk {

// The pickers read, the reset, the lookup and the message box that every walk starts with; null when the
// walk must not run.
City* Start(StepView& view);

void DepthFirstColumns(StepView& view);

// After the row: the tree road to the city's parent, the repaint request and the pause. `entry` is the
// entry the walk took from the parent to the city, the first of the parent's entries that leads there (a
// city is visited from the first road to it the walk looks at); null for the start. False when the walk
// must stop.
[[nodiscard]] bool ShowReported(StepView& view, const City& city, const City& parent, Road* entry);

// The depth-first row: in row order - 1, the count, the city, where it came from, its depth; then the pause.
[[nodiscard]] bool ReportDepthFirst(StepView& view, const CityWork& work, const City& city, Road* entry);

// The city is reached from its parent at the depth, which the map shows beside it.
void BeginVisit(StepView& view, CityWork& work, City& city, City& parent, std::int32_t depth);

// A visit in progress: the city and the next entry of its road list to look at. A vector of these stands for
// the recursion's call stack; the loop looks at one road per turn, exactly where the recursive walk would.
struct Visit {
  City* city;
  std::size_t nextRoad;
};

// Asks for each far city's record and each entry's twin (in the far city's list) at once, so that the walk
// then waits for one at a time at most: a visit's first turn reads the records, and the tree road's twin is
// marked when its city is reached.
void AskForRoadEnds(const City& city);

// The entry to the next city to visit from the innermost visit, or null when that visit's roads are used up.
// A road's city is taken only if it is not visited when the walk reaches that road. The visit's next road
// stays just past the entry while the city's own visit lasts.
Road* NextUnvisited(const CityWork& work, Visit& visit);

// The entry by which a visit reached the city of the visit above it, while that visit lasts.
inline Road* EntryTaken(const Visit& below) {
  return below.city->roads[below.nextRoad - 1];
}

}  // namespace velmar::walk
