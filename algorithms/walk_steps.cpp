#include "algorithms/walk_steps.h"

#include <string>
#include <vector>

namespace velmar::walk {

using platform::Alignment;

City* Start(StepView& view) {
  const PickerTexts& texts = view.ReadPickers();
  Network* network = view.LoadedNetwork();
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

bool ShowReported(StepView& view, const City& city, const City& parent) {
  if (&parent != &city) view.MarkRoad(city, parent);
  view.RequestRepaint();
  view.TakeCity(city, &parent != &city ? &parent : nullptr);
  return view.Pause("Visited " + city.name + " from " + parent.name);
}

bool ReportDepthFirst(StepView& view, const CityWork& work, const City& city) {
  const int row = static_cast<int>(work.Order(city) - 1);
  const City& parent = *work.Parent(city);
  view.InsertRow(row, std::to_string(work.Order(city)));
  view.SetCell(row, 1, city.name);
  view.SetCell(row, 2, parent.name);
  view.SetCell(row, 3, std::to_string(work.Level(city)));
  return ShowReported(view, city, parent);
}

void BeginVisit(StepView& view, CityWork& work, City& city, City& parent, std::int32_t depth) {
  view.SetLevel(city, depth);
  work.Level(city) = depth;
  work.Visit(city);
  work.SetParent(city, parent);
}

City* NextUnvisited(const CityWork& work, Visit& visit) {
  const RoadList& roads = visit.city->roads;
  // On a visit's first turn every far city's record is asked for at once: the walk then waits for one
  // record at a time at most, not for each in turn.
  if (visit.nextRoad == 0) {
    for (const Road* road : roads) __builtin_prefetch(&road->to->id);
  }
  while (visit.nextRoad < roads.size()) {
    City* to = roads[visit.nextRoad++]->to;
    if (!work.Visited(*to)) return to;
  }
  return nullptr;
}

}  // namespace velmar::walk
