#include "algorithms/breadth_first.h"

#include "algorithms/decimal_text.h"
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
  queue_.Enqueue(&start, nullptr);
  view_.QueueCity(start);
  for (int row = 0; !queue_.Empty(); ++row) {
    // The queue tells which cities the walk takes next. What it reads of each goes from memory in stages,
    // each a few cities before the walk reaches it and after the stage it needs: the city's record, its
    // road entries, their far cities' records, their visited flags and other values. (Written out here: a
    // function of nothing but prefetches would be taken for one without effects, and its call dropped.)
    constexpr std::size_t kStage = 3;
    if (const City* ahead = queue_.Ahead(4 * kStage)) __builtin_prefetch(&ahead->roads);
    if (const City* ahead = queue_.Ahead(3 * kStage)) {
      for (const Road* road : ahead->roads) __builtin_prefetch(road);
    }
    if (const City* ahead = queue_.Ahead(2 * kStage)) {
      for (const Road* road : ahead->roads) __builtin_prefetch(&road->to->id);
    }
    if (const City* ahead = queue_.Ahead(kStage)) {
      __builtin_prefetch(&ahead->name);
      for (const Road* road : ahead->roads) {
        work_.PrefetchVisited(*road->to);
        work_.PrefetchValues(*road->to);
      }
    }
    const CityQueue::Queued taken = queue_.Dequeue();
    City& city = *taken.city;
    view_.InsertRow(row, city.name);
    City& parent = *work_.Parent(city);
    view_.SetCell(row, 1, parent.name);
    view_.SetCell(row, 2, DecimalText(work_.Level(city)).View());
    if (!walk::ShowReported(view_, city, parent, taken.entry)) {
      queue_.Clear();
      return;
    }
    // Marked when queued, so that each city is queued once.
    for (Road* road : city.roads) {
      City& to = *road->to;
      if (work_.Visited(to)) continue;
      walk::BeginVisit(view_, work_, to, city, work_.Level(city) + 1);
      queue_.Enqueue(&to, road);
      view_.QueueCity(to);
    }
  }
}

}  // namespace velmar
