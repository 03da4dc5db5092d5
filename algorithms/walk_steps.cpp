/*
 * Starts a walk, records each visit and reports it, with everything shown going through a
 * StepView. A row is built from the order, level and parent held in CityWork, so BeginVisit and
 * the walk's own numbering must come before ReportDepthFirst.
 */
#include "algorithms/walk_steps.h"

#include "algorithms/decimal_text.h"

namespace velmar::walk {

using platform::Alignment;

City* Start(StepView& view) {
  const PickerTexts& texts = view.ReadPickers();
  Network* network = view.LoadedNetwork();
  // The reset comes before the lookup, so it is asked for even when the start city then proves
  // unknown.
  if (network) view.ResetMarks();
  City* start = network ? network->FindCity(texts.start) : nullptr;
  if (start == nullptr) view.Warn(kNoSuchCity);
  return start;
}

void DepthFirstColumns(StepView& view) {
  view.ShowColumns({{"Count", Alignment::Right, 40},
                    {"City", Alignment::Left, 90},
                    {"From", Alignment::Left, 95},
                    {"Level", Alignment::Right, 40}});
}

bool ShowReported(StepView& view, const City& city, const City& parent, Road* entry) {
  if (&parent != &city) {
    if (entry != nullptr) {
      view.MarkRoadByEntry(city, parent, *entry);
    } else {
      view.MarkRoad(city, parent);
    }
  }
  view.RequestRepaint();
  view.TakeCity(city, &parent != &city ? &parent : nullptr);
  return view.PauseJoined({"Visited ", city.name, " from ", parent.name});
}

bool ReportDepthFirst(StepView& view, const CityWork& work, const City& city, Road* entry) {
  // Orders count from 1 and rows from 0: the city of order 3 goes to row 2.
  const int row = static_cast<int>(work.Order(city) - 1);
  const City& parent = *work.Parent(city);
  view.InsertRow(row, DecimalText(work.Order(city)).View());
  view.SetCell(row, 1, city.name);
  view.SetCell(row, 2, parent.name);
  view.SetCell(row, 3, DecimalText(work.Level(city)).View());
  return ShowReported(view, city, parent, entry);
}

void BeginVisit(StepView& view, CityWork& work, City& city, City& parent, std::int32_t depth) {
  view.SetLevel(city, depth);
  work.Level(city) = depth;
  work.Visit(city);
  work.SetParent(city, parent);
}

void AskForRoadEnds(const City& city) {
  for (const Road* road : city.roads) {
    __builtin_prefetch(&road->to->id);
    // The 1 asks for the twin ready for writing; a prefetch is only a hint and changes no result.
    __builtin_prefetch(&road->Twin(), 1);
  }
}

Road* NextUnvisited(const CityWork& work, Visit& visit) {
  const RoadList& roads = visit.city->roads;
  if (visit.nextRoad == 0) AskForRoadEnds(*visit.city);
  while (visit.nextRoad < roads.size()) {
    // The index moves on before the test. If road 0 leads to a visited city and road 1 does not,
    // the first call returns road 1 and leaves nextRoad at 2, so EntryTaken reads index 1.
    Road* road = roads[visit.nextRoad++];
    if (!work.Visited(*road->to)) return road;
  }
  return nullptr;
}

}  // namespace velmar::walk
