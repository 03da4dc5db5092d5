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

// After the row: the tree road to the city's parent, the repaint request and the pause. False when the walk
// must stop.
[[nodiscard]] bool ShowReported(StepView& view, const City& city, const City& parent);

// The depth-first row: in row order - 1, the count, the city, where it came from, its depth; then the pause.
[[nodiscard]] bool ReportDepthFirst(StepView& view, const CityWork& work, const City& city);

// The city is reached from its parent at the depth, which the map shows beside it.
void BeginVisit(StepView& view, CityWork& work, City& city, City& parent, std::int32_t depth);

// A visit in progress: the city and the next entry of its road list to look at. A vector of these stands for
// the recursion's call stack; the loop looks at one road per turn, exactly where the recursive walk would.
struct Visit {
  City* city;
  std::size_t nextRoad;
};

// The next city to visit from the innermost visit, or null when that visit's roads are used up. A road's city
// is taken only if it is not visited when the walk reaches that road.
City* NextUnvisited(const CityWork& work, Visit& visit);

}  // namespace velmar::walk
