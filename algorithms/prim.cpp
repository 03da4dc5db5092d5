#include "algorithms/prim.h"

#include <string>
#include <vector>

#include "algorithms/city_ids_by_address.h"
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
  const CityIdsByAddress ids(network);

  work_.Visit(start);
  // Road lists run shortest first, so only a strictly shorter road replaces a key: of parallel roads the
  // first shortest one stands. A road from the start to itself keys nothing.
  for (Road* road : start.roads) {
    City& to = *road->to;
    if (&to == &start || road->length >= work_.Key(to)) continue;
    work_.SetKey(to, road->length, start);
    nearest_.Offer(to, to.id, road->length);
  }

  view_.ShowColumns(
      {{"From", Alignment::Left, 90}, {"To", Alignment::Left, 95}, {"Length", Alignment::Right, 60}});

  // Memory first: each step asks for what it reads before it waits for any of it. A far city's key is found
  // from the road entry alone, and the city that joins next is known before this step's row: its record
  // and its road entries come while the row and the pause are made.
  std::vector<Undo> undo;
  int row = 0;
  const JoiningCityQueue::Entry* next = nearest_.Nearest(work_);
  while (next != nullptr) {
    const std::size_t cityId = next->id;
    nearest_.Pop();
    City& city = *network.CityById(cityId);
    work_.VisitAt(cityId);
    City& parent = *work_.Parent(city);
    __builtin_prefetch(&parent.name);
    const RoadList& roads = city.roads;
    for (const Road* road : roads) {
      const City& to = *road->to;
      work_.PrefetchKeyAt(ids.IdOf(to));
      // What the queue takes of a city it is offered.
      __builtin_prefetch(&to.roads);
      __builtin_prefetch(&to.index);
      // Each entry's twin, one of which is the tree road's, marked with the row.
      __builtin_prefetch(&road->Twin(), 1);
    }
    // The first entry to the parent is the shortest road between the two, the one that gave the key;
    // parallel entries after it give no further row.
    std::size_t parentEntry = 0;
    while (parentEntry < roads.size() && roads[parentEntry]->to != &parent) ++parentEntry;
    const bool reported = parentEntry < roads.size();

    // The step's work goes in two halves around the keys' lowering, each made while memory brings what
    // the next half reads: the row while the far cities' keys come, the pause while the next city's
    // record and entries come. Should the run stop at the pause, the keys that the entries after the
    // parent's lowered are put back, as a run taking the entries in turn would not have reached them.
    std::string length;
    if (reported) {
      length = LengthText(roads[parentEntry]->length, network.Unit());
      view_.InsertRow(row, city.name);
      view_.SetCell(row, 1, parent.name);
      view_.SetCell(row, 2, length);
      view_.MarkRoadByEntry(city, parent, *roads[parentEntry]);
    }
    undo.clear();
    for (std::size_t i = 0; i < roads.size(); ++i) {
      const Road* road = roads[i];
      const std::size_t to = ids.IdOf(*road->to);
      if (road->length < work_.KeyAt(to) && !work_.VisitedAt(to)) {
        if (i > parentEntry) undo.push_back({to, work_.SlotAt(to)});
        work_.SetKeyAt(to, road->length, cityId);
        nearest_.Offer(*road->to, to, road->length);
      }
    }
    next = nearest_.Nearest(work_);
    if (next != nullptr) {
      const City& joinsNext = *network.CityById(next->id);
      __builtin_prefetch(&joinsNext.name);
      __builtin_prefetch(&joinsNext.roads);
      __builtin_prefetch(next->roads);
      __builtin_prefetch(reinterpret_cast<const char*>(next->roads) + 64);
    }
    if (reported) {
      view_.RequestRepaint();
      view_.TakeCity(city, &parent);
      if (!view_.PauseJoined({"Adding ", city.name, " to ", parent.name, " -- ", length})) {
        for (auto it = undo.rbegin(); it != undo.rend(); ++it) work_.RestoreAt(it->city, it->slot);
        return;
      }
      ++row;
    }
  }
  view_.RequestRepaint();
}

}  // namespace velmar
