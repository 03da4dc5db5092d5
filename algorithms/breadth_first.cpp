#include "algorithms/breadth_first.h"

#include <string>

#include "algorithms/walk_steps.h"

namespace velmar {

using platform::Alignment;

void BreadthFirstRun::Run() {
  City* start = walk::Start(view_);
  if (start == nullptr) return;
  view_.ShowColumns(
      {{"City", Alignment::Left, 110}, {"From", Alignment::Left, 110}, {"Level", Alignment::Right, 40}});
  Walk(*start);
}

void BreadthFirstRun::Walk(City& start) {
  work_.Reset(view_.LoadedNetwork());
  walk::BeginVisit(view_, work_, start, start, 0);
  queue_.Enqueue(&start);
  view_.QueueCity(start);
  for (int row = 0; !queue_.Empty(); ++row) {
    City& city = *queue_.Dequeue();
    view_.InsertRow(row, city.name);
    City& parent = *work_.Parent(city);
    view_.SetCell(row, 1, parent.name);
    view_.SetCell(row, 2, std::to_string(work_.Level(city)));
    if (!walk::ShowReported(view_, city, parent)) {
      queue_.Clear();
      return;
    }
    // Marked when queued, so that each city is queued once.
    for (Road* road : city.roads) {
      City& to = *road->to;
      if (work_.Visited(to)) continue;
      walk::BeginVisit(view_, work_, to, city, work_.Level(city) + 1);
      queue_.Enqueue(&to);
      view_.QueueCity(to);
    }
  }
}

}  // namespace velmar
