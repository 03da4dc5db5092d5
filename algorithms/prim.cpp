#include "algorithms/prim.h"

#include <string>

#include "algorithms/length_text.h"
#include "algorithms/start_city.h"

namespace velmar {

using platform::Alignment;

void PrimRun::Run() {
  if (view_.LoadedNetwork()) view_.ResetMarks();
  City* start = LookUpStartCity(view_);
  if (start == nullptr) {
    view_.Warn(kNoSuchCity);
    return;
  }
  BuildTree(*view_.LoadedNetwork(), *start);
}

void PrimRun::BuildTree(Network& network, City& start) {
  network.Cities();  // brings every city's index, the queue's tie-breaker, up to date
  work_.Reset(&network);

  work_.Visit(start);
  // Road lists run shortest first, so only a strictly shorter road replaces a key: of parallel roads the
  // first shortest one stands. A road from the start to itself keys nothing.
  for (Road* road : start.roads) {
    City& to = *road->to;
    if (&to == &start || road->length >= work_.Key(to)) continue;
    work_.SetKey(to, road->length, start);
    nearest_.Offer(to, road->length);
  }

  view_.ShowColumns(
      {{"From", Alignment::Left, 90}, {"To", Alignment::Left, 95}, {"Length", Alignment::Right, 60}});

  int row = 0;
  while (City* city = nearest_.TakeNearest(work_)) {
    work_.Visit(*city);
    City& parent = *work_.Parent(*city);
    bool reported = false;
    // Every far city's record asked for at once, before the loop waits for the first of them; and each
    // entry's twin, one of which is the tree road's, marked as soon as the loop meets it.
    for (const Road* road : city->roads) {
      __builtin_prefetch(&road->to->id);
      __builtin_prefetch(&road->Twin(), 1);
    }
    for (Road* road : city->roads) {
      City& to = *road->to;
      // The first entry to the parent is the shortest road between the two, the one that gave the key;
      // parallel entries after it give no further row.
      if (!reported && &to == &parent) {
        reported = true;
        const std::string length = LengthText(road->length, network.Unit());
        view_.InsertRow(row, city->name);
        view_.SetCell(row, 1, parent.name);
        view_.SetCell(row, 2, length);
        view_.MarkRoadByEntry(*city, parent, *road);
        view_.RequestRepaint();
        view_.TakeCity(*city, &parent);
        if (!view_.PauseJoined({"Adding ", city->name, " to ", parent.name, " -- ", length})) return;
        ++row;
      }
      if (road->length < work_.Key(to) && !work_.Visited(to)) {
        work_.SetKey(to, road->length, *city);
        nearest_.Offer(to, road->length);
      }
    }
  }
  view_.RequestRepaint();
}

}  // namespace velmar
