#include "network/network.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

#include "network/name_hash.h"
#include "network/names_match.h"
#include "network/parallel_for.h"
#include "platform/huge_pages.h"

namespace velmar {
namespace {

// Puts a city's run, which holds its entries in the order they were added, in the order that adding them one
// by one before the first entry not shorter gives: increasing length, among equal lengths the later first.
void SortRun(Road* first, Road* last) {
  std::reverse(first, last);
  if (last - first <= 32) {
    for (Road* i = first + 1; i < last; ++i) {  // insertion sort: stable, and no buffer to allocate
      Road moving = std::move(*i);
      Road* j = i;
      for (; j > first && (j - 1)->length > moving.length; --j) *j = std::move(*(j - 1));
      *j = std::move(moving);
    }
    return;
  }
  std::stable_sort(first, last, [](const Road& a, const Road& b) { return a.length < b.length; });
}

constexpr std::size_t kMinimumPart = 1 << 15;

}  // namespace

Network::Network() = default;
Network::~Network() = default;

std::unique_ptr<Network> Network::FromRoads(std::vector<std::string> names,
                                            const std::vector<std::uint32_t>& listOrder,
                                            std::vector<RoadSpec> roads, bool prefixFree) {
  auto network = WithCities(
      names.size(), [&names](std::uint32_t id) -> std::string_view { return names[id]; }, listOrder,
      prefixFree);
  names = std::vector<std::string>();  // assigning {} would keep the storage
  network->PlaceRoads(std::move(roads));
  return network;
}

std::unique_ptr<Network> Network::WithCities(std::size_t n,
                                             const std::function<std::string_view(std::uint32_t)>& nameOf,
                                             std::span<const std::uint32_t> listOrder, bool prefixFree,
                                             std::vector<std::uint8_t> beginsAnother) {
  auto network = std::make_unique<Network>();
  Network& net = *network;
  net.cities_.Resize(n);
  const std::size_t chunks = net.cities_.ChunkCount();
  const std::size_t cityParts = std::min(chunks, PartCount(n, kMinimumPart));
  ParallelFor(cityParts, [&](std::size_t part) {
    for (std::size_t c = PartBegin(chunks, cityParts, part); c < PartBegin(chunks, cityParts, part + 1);
         ++c) {
      auto [cities, count] = net.cities_.Chunk(c);
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t id = static_cast<std::uint32_t>(c * ChunkedArray<City>::kChunk + i);
        cities[i].name = std::string(nameOf(id));
        cities[i].id = id;
      }
    }
  });
  // The city list, the city pointers' array and the name table are made once the roads are placed, so
  // that they take no room while the entries are made.
  const std::size_t listParts = PartCount(n, kMinimumPart);
  ParallelFor(listParts, [&](std::size_t part) {
    for (std::size_t k = PartBegin(n, listParts, part); k < PartBegin(n, listParts, part + 1); ++k)
      net.cities_[listOrder[k]].index = static_cast<std::uint32_t>(k);
  });
  net.prefixFree_ = prefixFree;
  if (!prefixFree && beginsAnother.size() == n) net.beginsAnother_ = std::move(beginsAnother);
  return network;
}

void Network::PlaceRoads(std::vector<RoadSpec> roads) {
  Network& net = *this;
  const std::size_t n = cities_.size();
  const std::size_t roadCount = roads.size();
  // Each city's run: its entries placed in any order, then sorted into the order adding them one by one
  // gives. Entries are counted and placed from slices of the roads, each road read once, the cities'
  // counts and places shared through atomic counters.
  platform::ZeroedVector<std::uint32_t> start(n + 1);
  const std::size_t roadParts = PartCount(roadCount, kMinimumPart);
  ParallelFor(roadParts, [&](std::size_t part) {
    for (std::size_t r = PartBegin(roadCount, roadParts, part); r < PartBegin(roadCount, roadParts, part + 1);
         ++r) {
      std::atomic_ref<std::uint32_t>(start[roads[r].first + 1]).fetch_add(1, std::memory_order_relaxed);
      std::atomic_ref<std::uint32_t>(start[roads[r].second + 1]).fetch_add(1, std::memory_order_relaxed);
    }
  });
  // The runs' places: the counts summed, each part of the cities on its own core, then the parts' totals.
  const std::size_t parts = std::min(std::max<std::size_t>(n, 1), PartCount(2 * roadCount, kMinimumPart));
  std::vector<std::size_t> partEntries(parts + 1, 0);
  ParallelFor(parts, [&](std::size_t part) {
    std::size_t total = 0;
    for (std::size_t c = PartBegin(n, parts, part); c < PartBegin(n, parts, part + 1); ++c)
      total += start[c + 1];
    partEntries[part + 1] = total;
  });
  for (std::size_t part = 0; part < parts; ++part) partEntries[part + 1] += partEntries[part];
  ParallelFor(parts, [&](std::size_t part) {
    // start[lo] belongs to the part before (its last sum, equal to this part's base).
    std::size_t running = partEntries[part];
    for (std::size_t c = PartBegin(n, parts, part); c < PartBegin(n, parts, part + 1); ++c) {
      running += start[c + 1];
      start[c + 1] = static_cast<std::uint32_t>(running);
    }
  });
  net.entries_.resize(2 * roadCount);  // not written here: the placing below writes every field
  net.realEntries_ = 2 * roadCount;
  net.roadCount_ = roadCount;

  // Placing moves each city's start to the end of its run: afterwards start[c] is where c's run ends, and
  // it begins where the run before ends.
  ParallelFor(roadParts, [&](std::size_t part) {
    const std::size_t end = PartBegin(roadCount, roadParts, part + 1);
    for (std::size_t r = PartBegin(roadCount, roadParts, part); r < end; ++r) {
      if (r + 16 < end) {  // the two cities' places, asked for some roads ahead
        __builtin_prefetch(&start[roads[r + 16].first]);
        __builtin_prefetch(&start[roads[r + 16].second]);
      }
      const RoadSpec& spec = roads[r];
      Road& forward = net.entries_[std::atomic_ref<std::uint32_t>(start[spec.first])
                                       .fetch_add(1, std::memory_order_relaxed)];
      forward.to = &net.cities_[spec.second];
      forward.length = spec.length;
      forward.color = kGreen;
      forward.id = static_cast<std::uint32_t>(r);
      forward.forward = 1;
      Road& backward = net.entries_[std::atomic_ref<std::uint32_t>(start[spec.second])
                                        .fetch_add(1, std::memory_order_relaxed)];
      backward.to = &net.cities_[spec.first];
      backward.length = spec.length;
      backward.color = kGreen;
      backward.id = static_cast<std::uint32_t>(r);
      backward.forward = 0;
    }
  });

  // Added one by one, a run holds increasing lengths, among equal lengths the entry added later first: the
  // road of a later line, or of the same line (a road from a city to itself) its backward entry.
  const auto before = [](const Road& a, const Road& b) {
    if (a.length != b.length) return a.length < b.length;
    if (a.id != b.id) return a.id > b.id;
    return a.forward < b.forward;
  };
  ParallelFor(parts, [&](std::size_t part) {
    for (std::size_t c = PartBegin(n, parts, part); c < PartBegin(n, parts, part + 1); ++c) {
      Road* first = net.entries_.data() + (c == 0 ? 0 : start[c - 1]);
      Road* last = net.entries_.data() + start[c];
      if (first == last) continue;  // a city without roads (null entries when there are none at all)
      if (last - first <= 32) {
        for (Road* i = first + 1; i < last; ++i) {  // insertion sort: no buffer to allocate
          Road moving = std::move(*i);
          Road* j = i;
          for (; j > first && before(moving, *(j - 1)); --j) *j = std::move(*(j - 1));
          *j = std::move(moving);
        }
      } else {
        std::sort(first, last, before);
      }
      City& city = net.cities_[c];
      city.roads = RoadList(first, last);
    }
  });

  // Twins: where each road's two entries ended up, kept in the road's own spec, which is no longer needed.
  const std::size_t entryParts = PartCount(2 * roadCount, kMinimumPart);
  ParallelFor(entryParts, [&](std::size_t part) {
    const std::size_t lo = PartBegin(2 * roadCount, entryParts, part);
    const std::size_t hi = PartBegin(2 * roadCount, entryParts, part + 1);
    for (std::size_t p = lo; p < hi; ++p) {
      const Road& entry = net.entries_[p];
      (entry.forward ? roads[entry.id].first : roads[entry.id].second) = static_cast<std::uint32_t>(p);
    }
  });
  ParallelFor(entryParts, [&](std::size_t part) {
    const std::size_t lo = PartBegin(2 * roadCount, entryParts, part);
    const std::size_t hi = PartBegin(2 * roadCount, entryParts, part + 1);
    for (std::size_t p = lo; p < hi; ++p) {
      Road& entry = net.entries_[p];
      const RoadSpec& at = roads[entry.id];
      entry.twinOffset = static_cast<std::int32_t>(
          static_cast<std::int64_t>(entry.forward ? at.second : at.first) - static_cast<std::int64_t>(p));
    }
  });
  roads = std::vector<RoadSpec>();  // assigning {} would keep the storage
  start = platform::ZeroedVector<std::uint32_t>();
  ListAndNameCities();
}

void Network::ListAndNameCities() {
  const std::size_t n = cities_.size();
  platform::AssignAdvised(listOrder_, n, static_cast<City*>(nullptr));
  const std::size_t chunks = cities_.ChunkCount();
  const std::size_t parts = std::min(chunks, PartCount(n, kMinimumPart));
  ParallelFor(parts, [&](std::size_t part) {
    for (std::size_t c = PartBegin(chunks, parts, part); c < PartBegin(chunks, parts, part + 1); ++c) {
      auto [cities, count] = cities_.Chunk(c);
      for (std::size_t i = 0; i < count; ++i) listOrder_[cities[i].index] = &cities[i];
    }
  });
  byName_.FillInParallel(
      n, [this](std::uint32_t id) -> std::string_view { return cities_[id].name; },
      PartCount(n, kMinimumPart),
      [](std::size_t parts, const std::function<void(std::size_t)>& work) { ParallelFor(parts, work); });
}

const std::vector<City*>& Network::Cities() const {
  if (listOrderStale_) {
    listOrder_.clear();
    listOrder_.reserve(cities_.size());
    for (std::size_t i = 0; i < cities_.size(); ++i) listOrder_.push_back(const_cast<City*>(&cities_[i]));
    std::sort(listOrder_.begin(), listOrder_.end(),
              [this](const City* a, const City* b) { return recency_[a->id] > recency_[b->id]; });
    for (std::size_t i = 0; i < listOrder_.size(); ++i) listOrder_[i]->index = static_cast<std::uint32_t>(i);
    listOrderStale_ = false;
  }
  return listOrder_;
}

void Network::BuildPrefixIndex() const {
  prefixIndex_ = std::make_unique<NameIndex>();
  const std::vector<City*>& list = Cities();
  // Touched from the tail of the list to its head, the index's newest city of every prefix is the one nearest
  // the head.
  for (auto it = list.rbegin(); it != list.rend(); ++it) prefixIndex_->Touch(*it);
}

City* Network::NewestMatch(std::string_view key) const {
  // An empty key matches only the empty name; any other key matches the names that begin with its effective
  // part. A loaded network's list stays as loading left it, so the sorted names serve; built by hand, the
  // list changes with every city named and the prefix index follows it.
  if (!incremental_) {
    const std::vector<City*>& list = Cities();
    {
      // Made on the first lookup that needs it, which may come from several threads at once.
      const std::lock_guard<std::mutex> lock(lazyLookups_);
      if (!sortedNames_) sortedNames_ = std::make_unique<SortedNames>(list);
    }
    return key.empty() ? sortedNames_->Exact(list, key)
                       : sortedNames_->NearestWithPrefix(list, EffectiveKey(key));
  }
  {
    const std::lock_guard<std::mutex> lock(lazyLookups_);
    if (!prefixIndex_) BuildPrefixIndex();
  }
  return key.empty() ? prefixIndex_->Exact(key) : prefixIndex_->NewestWithPrefix(EffectiveKey(key));
}

Network::ExactLookup Network::StartExact(std::string_view key) const {
  ExactLookup lookup;
  lookup.name = key.empty() ? key : EffectiveKey(key);
  if (incremental_ || !ExactLookups()) return lookup;
  lookup.hash = HashName(lookup.name);
  byName_.Prefetch(lookup.hash);
  return lookup;
}

void Network::ContinueExact(const ExactLookup& lookup) const {
  if (incremental_ || !ExactLookups()) return;
  const std::uint32_t id = byName_.FirstCandidate(lookup.hash);
  if (id != NameTable::kNone) __builtin_prefetch(&cities_[id].name);
}

City* Network::FindExactOnly(const ExactLookup& lookup, bool& sure) const {
  sure = false;
  if (incremental_ || !ExactLookups()) return nullptr;
  const std::uint32_t id = byName_.Find(
      lookup.name, lookup.hash, [this](std::uint32_t i) -> std::string_view { return cities_[i].name; });
  if (id != NameTable::kNone) {
    // A name that begins no other is matched by its own city alone.
    sure = prefixFree_ || beginsAnother_[id] == 0 || lookup.name.empty();
    return sure ? const_cast<City*>(&cities_[id]) : nullptr;
  }
  sure = lookup.name.empty();  // the empty key matches only the empty name
  return nullptr;
}

City* Network::FindExactOnly(std::string_view key, bool& sure) const {
  return FindExactOnly(StartExact(key), sure);
}

City* Network::FindCity(std::string_view key) const {
  bool sure = false;
  City* exact = FindExactOnly(key, sure);
  if (sure) return exact;
  return NewestMatch(key);
}

void Network::BecomeIncremental() {
  if (incremental_) return;
  sortedNames_.reset();
  const std::vector<City*>& list = Cities();
  if (!prefixIndex_) BuildPrefixIndex();
  recency_.assign(cities_.size(), 0);
  for (std::size_t k = 0; k < list.size(); ++k) recency_[list[k]->id] = list.size() - k;
  nextRecency_ = list.size() + 1;

  // The calls that would have built the entries so far: each road's first entry, then its twin if real.
  std::vector<std::pair<const Road*, const Road*>> byRoad(roadCount_, {nullptr, nullptr});
  for (std::size_t p = 0; p < realEntries_; ++p) {
    const Road& entry = entries_[p];
    auto& slot = byRoad[entry.id];
    const bool lone =
        static_cast<std::size_t>(static_cast<std::int64_t>(p) + entry.twinOffset) >= realEntries_;
    if (lone || entry.forward) {
      slot.first = &entry;
    } else {
      slot.second = &entry;
    }
  }
  added_.clear();
  entryOfCall_.clear();
  for (const auto& [first, second] : byRoad) {
    for (const Road* entry : {first, second}) {
      if (entry == nullptr) continue;
      added_.push_back({entry->From()->id, entry->to->id, entry->length, entry->forward != 0});
      entryOfCall_.push_back(static_cast<std::uint32_t>(entry - entries_.data()));
    }
  }
  incremental_ = true;
  prefixFree_ = false;
  beginsAnother_.clear();
  byName_.Clear();
}

City* Network::FindOrAddCity(std::string_view key) {
  BecomeIncremental();
  City* city = NewestMatch(key);
  if (city == nullptr) {
    city = &cities_.emplace_back();
    city->name = std::string(key);
    city->id = static_cast<std::uint32_t>(cities_.size() - 1);
    recency_.push_back(0);
  }
  std::uint64_t& recency = recency_[city->id];
  if (recency == 0 || recency + 1 != nextRecency_) {  // new, or not already the head
    recency = nextRecency_++;
    prefixIndex_->Touch(city);
    listOrderStale_ = true;
  }
  return city;
}

void Network::AddRoad(City& from, City& to, std::int32_t length, bool forward) {
  BecomeIncremental();
  added_.push_back({from.id, to.id, length, forward});
  RebuildFromAdded();
}

void Network::RebuildFromAdded() {
  // Every entry is placed again from the calls so far: this path serves building by hand, one road at a
  // time; files are loaded through FromRoads.
  const std::size_t n = cities_.size();
  const std::size_t calls = added_.size();
  std::vector<std::uint32_t> partner(calls, NameTable::kNone);
  std::vector<std::uint32_t> roadOf(calls);
  std::uint32_t roads = 0;
  for (std::size_t i = 0; i < calls; ++i) {
    const Added& a = added_[i];
    if (i + 1 < calls) {
      const Added& b = added_[i + 1];
      if (a.forward && !b.forward && a.from == b.to && a.to == b.from && a.length == b.length) {
        partner[i] = static_cast<std::uint32_t>(i + 1);
        partner[i + 1] = static_cast<std::uint32_t>(i);
        roadOf[i] = roadOf[i + 1] = roads++;
        ++i;
        continue;
      }
    }
    roadOf[i] = roads++;
  }
  std::size_t lone = 0;
  for (std::uint32_t p : partner) lone += p == NameTable::kNone;

  std::vector<std::uint32_t> start(n + 1, 0);
  for (const Added& a : added_) ++start[a.from + 1];
  for (std::size_t i = 0; i < n; ++i) start[i + 1] += start[i];
  RoadEntryArray entries(calls + lone);
  for (Road& entry : entries) entry = Road();  // a road's marks and the fields left unset start as new
  platform::ZeroedVector<std::uint32_t> fill(start.begin(), start.end() - 1);
  for (std::size_t i = 0; i < calls; ++i) {
    const Added& a = added_[i];
    Road& entry = entries[fill[a.from]++];
    entry.to = &cities_[a.to];
    entry.length = a.length;
    entry.id = roadOf[i];
    entry.forward = a.forward ? 1 : 0;
    entry.twinOffset = static_cast<std::int32_t>(i);  // the call, until the runs are sorted
    // The roads added before keep the marks they were given (a road built by hand may be marked before the
    // next one is added).
    if (i < entryOfCall_.size()) entry.color = entries_[entryOfCall_[i]].color;
  }
  std::vector<std::uint32_t> position(calls);
  for (std::size_t c = 0; c < n; ++c) {
    Road* first = entries.data() + start[c];
    Road* last = entries.data() + start[c + 1];
    SortRun(first, last);
    cities_[c].roads = RoadList(first, last);
  }
  for (std::size_t p = 0; p < calls; ++p)
    position[static_cast<std::size_t>(entries[p].twinOffset)] = static_cast<std::uint32_t>(p);
  std::size_t phantom = calls;
  for (std::size_t i = 0; i < calls; ++i) {
    const std::size_t p = position[i];
    Road& entry = entries[p];
    if (partner[i] != NameTable::kNone) {
      entry.twinOffset = static_cast<std::int32_t>(static_cast<std::int64_t>(position[partner[i]]) -
                                                   static_cast<std::int64_t>(p));
      continue;
    }
    // A lone entry's twin stands outside every run, only to name the city it leaves from.
    Road& twin = entries[phantom];
    if (i < entryOfCall_.size()) twin.color = entries_[entryOfCall_[i]].Twin().color;
    twin.to = &cities_[added_[i].from];
    twin.length = entry.length;
    twin.id = entry.id;
    twin.forward = entry.forward ? 0 : 1;
    entry.twinOffset =
        static_cast<std::int32_t>(static_cast<std::int64_t>(phantom) - static_cast<std::int64_t>(p));
    twin.twinOffset = -entry.twinOffset;
    ++phantom;
  }
  entries_ = std::move(entries);
  entryOfCall_ = std::move(position);
  firstEntryOfRoad_.clear();
  realEntries_ = calls;
  roadCount_ = roads;
}

std::pair<Road*, Road*> Network::RoadEntries(std::size_t id) {
  if (id >= roadCount_) return {nullptr, nullptr};
  if (firstEntryOfRoad_.size() != roadCount_) {
    firstEntryOfRoad_.assign(roadCount_, NameTable::kNone);
    for (std::size_t p = 0; p < realEntries_; ++p) {
      const Road& entry = entries_[p];
      const std::size_t twin = static_cast<std::size_t>(static_cast<std::int64_t>(p) + entry.twinOffset);
      // The first entry: the forward one of a pair, or a lone entry (its twin stands outside every run).
      if (entry.forward || twin >= realEntries_) firstEntryOfRoad_[entry.id] = static_cast<std::uint32_t>(p);
    }
  }
  Road& first = entries_[firstEntryOfRoad_[id]];
  const std::size_t twin =
      static_cast<std::size_t>(static_cast<std::int64_t>(firstEntryOfRoad_[id]) + first.twinOffset);
  return {&first, twin < realEntries_ ? &entries_[twin] : nullptr};
}

void Network::ResetMarks() {
  const std::size_t chunks = cities_.ChunkCount();
  const std::size_t parts = std::min(chunks, PartCount(cities_.size(), kMinimumPart));
  ParallelFor(parts, [&](std::size_t part) {
    for (std::size_t c = PartBegin(chunks, parts, part); c < PartBegin(chunks, parts, part + 1); ++c) {
      auto [cities, count] = cities_.Chunk(c);
      for (std::size_t i = 0; i < count; ++i) {
        City& city = cities[i];
        city.level = -1;
        city.color = kGreen;
      }
    }
  });
  ResetRoadColors();
}

void Network::ResetRoadColors() {
  const std::size_t parts = PartCount(entries_.size(), kMinimumPart);
  ParallelFor(parts, [&](std::size_t part) {
    for (std::size_t p = PartBegin(entries_.size(), parts, part);
         p < PartBegin(entries_.size(), parts, part + 1); ++p)
      entries_[p].color = kGreen;
  });
}

Road* Network::FindRoad(const City& a, const City& b) {
  for (Road* road : a.roads) {
    if (road->to == &b) return road;
  }
  return nullptr;
}

Road* Network::FirstRoadBetween(const City& a, const City& b) const {
  const bool allPaired = entries_.size() == realEntries_;
  if (&a == &b || !allPaired || a.roads.size() <= b.roads.size()) return FindRoad(a, b);
  Road* back = FindRoad(b, a);
  return back == nullptr ? nullptr : &back->Twin();
}

void Network::MarkTreeRoad(const City& a, const City& b) {
  Road* road = FindRoad(a, b);
  if (road == nullptr) return;
  // Asked from b's side, the same rule finds the twin: parallel roads stand in the same order in both lists.
  // A road from a city to itself is found twice as the same entry.
  road->color = kHighlight;
  if (&a != &b) road->Twin().color = kHighlight;
}

void Network::MarkTreeRoad(Road& entry) {
  entry.color = kHighlight;
  if (entry.to != entry.From()) entry.Twin().color = kHighlight;
}

}  // namespace velmar
