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
  auto begin = [&](City& city, City& parent, std::int32_t depth) {
    counter_ = depth == 0 ? 1 : counter_ + 1;
    walk::BeginVisit(view_, work_, city, parent, depth);
    work_.Order(city) = counter_;
    return walk::ReportDepthFirst(view_, work_, city);
  };
  if (!begin(start, start, 0)) return;
  WalkStack<walk::Visit> visits;
  visits.push_back({&start, 0});
  while (!visits.empty()) {
    City* parent = visits.back().city;
    City* next = walk::NextUnvisited(work_, visits.back());
    if (next == nullptr) {
      visits.pop_back();
      continue;
    }
    if (!begin(*next, *parent, work_.Level(*parent) + 1)) return;
    visits.push_back({next, 0});
  }
}

}  // namespace velmar
