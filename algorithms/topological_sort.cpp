#include "algorithms/topological_sort.h"

#include <cstddef>
#include <string>
#include <vector>

#include "algorithms/far_end_reader.h"

namespace velmar {

void TopologicalSortRun::Run() {
  Sort(view_.LoadedNetwork());
}

void TopologicalSortRun::Sort(Network* network) {
  ready_.Clear();
  view_.ShowColumns(
      {{"Course", platform::Alignment::Left, 120}, {"Required for", platform::Alignment::Left, 120}});
  if (network == nullptr) return;

  // Each city's forward far ends by id, in road-list order, side by side in one array; the sort then reads
  // them from there rather than from the road entries.
  const std::size_t cityCount = network->CityCount();
  inDegree_.assign(cityCount, 0);
  firstTarget_.assign(cityCount + 1, 0);
  targets_.assign(network->RoadCount(), 0);
  std::uint32_t forward = 0;
  FarEndReader reader([&](std::size_t k, std::uint32_t to) {
    targets_[k] = to;
    ++inDegree_[to];
  });
  for (std::size_t id = 0; id < cityCount; ++id) {
    firstTarget_[id] = forward;
    for (const Road* road : network->CityById(id)->roads) {
      if (!road->forward) continue;
      if (forward == targets_.size()) targets_.push_back(0);
      reader.Add(*road);
      ++forward;
    }
  }
  firstTarget_[cityCount] = forward;
  reader.Finish();
  targets_.resize(forward);

  const auto ready = [&](City* city) {
    return ReadyCity{city, firstTarget_[city->id], firstTarget_[city->id + 1]};
  };
  const std::vector<City*>& cities = network->Cities();
  std::size_t notListed = 0;
  for (City* city : cities) {
    ++notListed;
    if (inDegree_[city->id] == 0) ready_.Push(ready(city));
  }

  int row = 0;
  std::string requiredFor;
  while (!ready_.Empty()) {
    const ReadyCity taken = ready_.Pop();
    --notListed;
    const std::uint32_t* first = targets_.data() + taken.firstTarget;
    const std::uint32_t* last = targets_.data() + taken.endTarget;
    // What the far cities need is asked for together, before the first of them is read: their records,
    // counts and runs of far ends (read when one becomes ready).
    for (const std::uint32_t* t = first; t != last; ++t) {
      __builtin_prefetch(network->CityById(*t));
      __builtin_prefetch(&inDegree_[*t]);
      __builtin_prefetch(&firstTarget_[*t]);
    }
    view_.InsertRow(row, taken.city->name);
    requiredFor.clear();
    for (const std::uint32_t* t = first; t != last; ++t) {
      City* to = network->CityById(*t);
      requiredFor += to->name;
      requiredFor += ", ";
      if (--inDegree_[*t] == 0) {
        ready_.Push(ready(to));
        __builtin_prefetch(targets_.data() + firstTarget_[*t]);  // a city made ready is often taken next
      }
    }
    view_.SetCell(row, 1, requiredFor);
    ++row;
  }

  if (notListed != 0) view_.Warn(kCycleFound);
}

}  // namespace velmar
