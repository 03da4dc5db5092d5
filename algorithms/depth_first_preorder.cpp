/*
 * Walks depth-first from the start city on an explicit stack, and numbers and reports each city as
 * soon as it is reached, before any city beyond it.
 */
#include "algorithms/depth_first_preorder.h"

#include <vector>

#include "algorithms/walk_stack.h"
#include "algorithms/walk_steps.h"

namespace velmar {

void DepthFirstPreorderRun::Run() {
  City* start = walk::Start(view_);
  if (start == nullptr) return;
  walk::DepthFirstColumns(view_);
  Walk(*start);
}

void DepthFirstPreorderRun::Walk(City& start) {
  work_.Reset(view_.LoadedNetwork());
  auto begin = [&](City& city, City& parent, std::int32_t depth, Road* entry) {
    // Only the start city has depth 0, so each walk numbers from 1 again.
    counter_ = depth == 0 ? 1 : counter_ + 1;
    walk::BeginVisit(view_, work_, city, parent, depth);
    work_.Order(city) = counter_;
    return walk::ReportDepthFirst(view_, work_, city, entry);
  };
  if (!begin(start, start, 0, nullptr)) return;
  WalkStack<walk::Visit> visits;
  visits.push_back({&start, 0});
  while (!visits.empty()) {
    City* parent = visits.back().city;
    Road* entry = walk::NextUnvisited(work_, visits.back());
    if (entry == nullptr) {
      visits.pop_back();
      continue;
    }
    City* next = entry->to;
    // What its own visit reads first is asked for before the city is reported, so that it comes meanwhile.
    walk::AskForRoadEnds(*next);
    // Reported before it is pushed: when the pause ends the walk here, the city keeps its number
    // and marks but none of its roads is followed.
    if (!begin(*next, *parent, work_.Level(*parent) + 1, entry)) return;
    visits.push_back({next, 0});
  }
}

}  // namespace velmar
