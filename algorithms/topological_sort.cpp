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

  // Each city's forward far ends by id, in road-list order, packed side by side in one array; the sort then
  // reads them from there rather than from the road entries. Where every road has its two entries in the
  // lists, as in every loaded network, each road has one forward entry; otherwise they are counted first.
  const std::size_t cityCount = network->CityCount();
  std::size_t forwardCount = network->RoadCount();
  if (network->RoadEntryCount() != 2 * network->RoadCount()) {
    forwardCount = 0;
    for (std::size_t id = 0; id < cityCount; ++id) {
      for (const Road* road : network->CityById(id)->roads) forwardCount += road->forward;
    }
  }
  inDegree_.assign(cityCount, 0);
  firstTarget_ = PackedIds(cityCount + 1, forwardCount);
  targets_ = PackedIds(forwardCount, cityCount == 0 ? 0 : cityCount - 1);
  std::uint32_t forward = 0;
  FarEndReader reader([&](std::size_t k, std::uint32_t to) {
    targets_.Set(k, to);
    ++inDegree_[to];
  });
  for (std::size_t id = 0; id < cityCount; ++id) {
    firstTarget_.Set(id, forward);
    for (const Road* road : network->CityById(id)->roads) {
      if (!road->forward) continue;
      reader.Add(*road);
      ++forward;
    }
  }
  firstTarget_.Set(cityCount, forward);
  reader.Finish();

  const std::vector<City*>& cities = network->Cities();
  std::size_t notListed = 0;
  for (City* city : cities) {
    ++notListed;
    if (inDegree_[city->id] == 0) ready_.Push(city->id);
  }

  int row = 0;
  std::string requiredFor;
  while (!ready_.Empty()) {
    const std::uint32_t taken = ready_.Pop();
    --notListed;
    // The city some places down the stack is taken soon unless cities made ready come first: its record
    // and run's start are asked for now, which serves the many cities that wait from the start.
    constexpr std::size_t kDown = 4;
    if (ready_.Count() >= kDown) {
      const std::uint32_t soon = ready_.Below(kDown - 1);
      __builtin_prefetch(network->CityById(soon));
      firstTarget_.Prefetch(soon);
    }
    const std::size_t first = firstTarget_[taken];
    const std::size_t last = firstTarget_[taken + 1];
    // What the far cities need is asked for together, before the first of them is read: their records,
    // counts and runs' starts (read when one becomes ready).
    for (std::size_t t = first; t != last; ++t) {
      const std::uint32_t to = targets_[t];
      __builtin_prefetch(network->CityById(to));
      __builtin_prefetch(&inDegree_[to]);
      firstTarget_.Prefetch(to);
    }
    view_.InsertRow(row, network->CityById(taken)->name);
    requiredFor.clear();
    for (std::size_t t = first; t != last; ++t) {
      const std::uint32_t to = targets_[t];
      requiredFor += network->CityById(to)->name;
      requiredFor += ", ";
      if (--inDegree_[to] == 0) {
        ready_.Push(to);
        targets_.Prefetch(firstTarget_[to]);  // a city made ready is often taken next
      }
    }
    view_.SetCell(row, 1, requiredFor);
    ++row;
  }

  if (notListed != 0) view_.Warn(kCycleFound);
}

}  // namespace velmar
