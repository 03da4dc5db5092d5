#include "algorithms/topological_sort.h"

#include <cstddef>
#include <string>
#include <vector>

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
  // them from there rather than from the road entries. Each far city's id is read a few roads after its
  // record was asked for, so that the records of the roads in between come from memory at once instead of
  // one after the other.
  const std::size_t cityCount = network->CityCount();
  inDegree_.assign(cityCount, 0);
  firstTarget_.assign(cityCount + 1, 0);
  targets_.clear();
  targets_.reserve(network->RoadCount());
  constexpr std::size_t kAhead = 16;
  City* ahead[kAhead];  // the far cities asked for and not yet read, by their place in targets_
  const auto readTarget = [&](std::size_t k) {
    const std::uint32_t to = ahead[k % kAhead]->id;
    targets_[k] = to;
    ++inDegree_[to];
  };
  for (std::size_t id = 0; id < cityCount; ++id) {
    firstTarget_[id] = static_cast<std::uint32_t>(targets_.size());
    for (const Road* road : network->CityById(id)->roads) {
      if (!road->forward) continue;
      const std::size_t k = targets_.size();
      if (k >= kAhead) readTarget(k - kAhead);
      ahead[k % kAhead] = road->to;
      __builtin_prefetch(&road->to->id);
      targets_.push_back(0);
    }
  }
  firstTarget_[cityCount] = static_cast<std::uint32_t>(targets_.size());
  for (std::size_t k = targets_.size() > kAhead ? targets_.size() - kAhead : 0; k < targets_.size(); ++k)
    readTarget(k);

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
