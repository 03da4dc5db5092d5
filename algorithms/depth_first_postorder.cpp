/*
 * Walks depth-first from the start city on an explicit stack, and numbers and reports a city only
 * when its road list leads to no unvisited city.
 */
#include "algorithms/depth_first_postorder.h"

#include <vector>

#include "algorithms/walk_stack.h"
#include "algorithms/walk_steps.h"

namespace velmar {

void DepthFirstPostorderRun::Run() {
  City* start = walk::Start(view_);
  if (start == nullptr) return;
  walk::DepthFirstColumns(view_);
  Walk(*start);
}

void DepthFirstPostorderRun::Walk(City& start) {
  work_.Reset(view_.LoadedNetwork());
  // Numbers are given as visits end: from A with roads only to B and then C, B gets 1, C gets 2
  // and A gets 3.
  counter_ = 1;
  walk::BeginVisit(view_, work_, start, start, 0);
  WalkStack<walk::Visit> visits;
  visits.push_back({&start, 0});
  while (!visits.empty()) {
    City* parent = visits.back().city;
    if (Road* entry = walk::NextUnvisited(work_, visits.back())) {
      City* next = entry->to;
      walk::BeginVisit(view_, work_, *next, *parent, work_.Level(*parent) + 1);
      visits.push_back({next, 0});
      continue;
    }
    // Every city reached through this one has been reported: its visit ends.
    work_.Order(*parent) = counter_++;
    visits.pop_back();
    // With the finished city popped, the top is its parent, whose entry last taken is the tree
    // road; the start city has none.
    Road* entry = visits.empty() ? nullptr : walk::EntryTaken(visits.back());
    if (!walk::ReportDepthFirst(view_, work_, *parent, entry)) return;
  }
}

}  // namespace velmar
