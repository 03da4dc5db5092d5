#include "app/city_picker_entries.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "algorithms/packed_ids.h"
#include "network/number_text.h"
#include "network/parallel_for.h"
#include "platform/huge_pages.h"
#include "platform/sorted_entries.h"

namespace velmar {
namespace {

constexpr std::string_view kAllCitiesText = "all cities";

std::string StartEntry(const City& city) {
  return city.name + ' ' + FormatFixed2(city.latitude) + ' ' + FormatFixed2(city.longitude);
}

// Entries by city-list position in picker order; a destination list also has the one fixed entry "all
// cities", at its own place among them, so that both lists can share one order of the cities.
class CityEntries : public platform::EntryList {
 public:
  static constexpr std::size_t kNoFixedEntry = static_cast<std::size_t>(-1);
  CityEntries(std::shared_ptr<const Network> network, std::shared_ptr<const PackedIds> order, bool start,
              bool asciiOnly, std::size_t allCitiesAt)
      : network_(std::move(network)),
        cities_(network_->Cities()),
        order_(std::move(order)),
        start_(start),
        asciiOnly_(asciiOnly),
        allCitiesAt_(allCitiesAt) {}
  std::size_t Count() const override { return order_->size() + (allCitiesAt_ == kNoFixedEntry ? 0 : 1); }
  bool AsciiOnly() const override { return asciiOnly_; }
  bool Sorted() const override { return true; }
  std::string Text(std::size_t index) const override {
    if (index == allCitiesAt_) return std::string(kAllCitiesText);
    const std::uint32_t at = (*order_)[index > allCitiesAt_ ? index - 1 : index];
    const City& city = *cities_[at];
    return start_ ? StartEntry(city) : city.name;
  }

 private:
  std::shared_ptr<const Network> network_;
  const std::vector<City*>& cities_;
  std::shared_ptr<const PackedIds> order_;
  bool start_;
  bool asciiOnly_;
  std::size_t allCitiesAt_;
};

// The first eight bytes of the name folded to lower case, the first byte highest, zero-padded.
std::uint64_t FoldedHead(std::string_view name) {
  std::uint64_t head = 0;
  for (std::size_t b = 0; b < 8; ++b) {
    unsigned char c = b < name.size() ? static_cast<unsigned char>(name[b]) : 0;
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    head = head << 8 | c;
  }
  return head;
}

// Whether a, folded to lower case, begins with b folded.
bool BeginsCaseBlind(std::string_view a, std::string_view b) {
  return a.size() >= b.size() && platform::CompareCaseBlind(a.substr(0, b.size()), b) == 0;
}

}  // namespace

CityPickerLists MakeCityPickerLists(std::shared_ptr<const Network> network) {
  const std::vector<City*>& cities = network->Cities();
  const std::size_t n = cities.size();
  // Sorted by the first eight bytes of each name folded to lower case (zero-padded, which orders a shorter
  // name first as the full comparison does), then by the whole name, then by the place in the list.
  // The head in two halves, so that a key takes 12 bytes: the sort's array is the largest Open makes last.
  struct Key {
    std::uint32_t headHigh;
    std::uint32_t headLow;
    std::uint32_t at;
    std::uint64_t Head() const { return std::uint64_t{headHigh} << 32 | headLow; }
  };
  std::vector<Key> keys;
  platform::AssignAdvised(keys, n, Key{});
  // Each name's length by its place in the list, up to 9: all that tells whether the heads settle a
  // comparison.
  std::vector<std::uint8_t> headSize(n);
  const std::size_t parts = PartCount(n, std::size_t{1} << 14);
  // Whether every name is plain ASCII (the positions and "all cities" are), looked at while the name is read.
  std::atomic<bool> asciiOnly{true};
  ParallelFor(parts, [&](std::size_t part) {
    const std::size_t end = PartBegin(n, parts, part + 1);
    unsigned char high = 0;
    for (std::size_t i = PartBegin(n, parts, part); i < end; ++i) {
      // The cities lie scattered in list order: each is asked for some way ahead.
      if (i + 16 < end) __builtin_prefetch(cities[i + 16]);
      const std::string& name = cities[i]->name;
      const std::uint64_t head = FoldedHead(name);
      keys[i] = {static_cast<std::uint32_t>(head >> 32), static_cast<std::uint32_t>(head),
                 static_cast<std::uint32_t>(i)};
      headSize[i] = static_cast<std::uint8_t>(std::min<std::size_t>(name.size(), 9));
      for (const char c : name) high |= static_cast<unsigned char>(c);
    }
    if (high >= 0x80) asciiOnly = false;
  });
  ParallelSort(keys, [&cities](const Key& a, const Key& b) {
    if (a.Head() != b.Head()) return a.Head() < b.Head();
    const int c = platform::CompareCaseBlind(cities[a.at]->name, cities[b.at]->name);
    return c != 0 ? c < 0 : a.at < b.at;
  });

  // A start entry is the name, a blank and the position. Names hold no blank, so two entries compare as their
  // names do unless one name begins with the other (or equals it) without regard to case; in sorted order
  // that shows between neighbours. A name of up to eight bytes is settled by the heads alone.
  const auto beginsWith = [&cities, &headSize](const Key& a, const Key& b) {
    const std::size_t aSize = headSize[a.at];
    const std::size_t bSize = headSize[b.at];
    if (bSize > 8) return BeginsCaseBlind(cities[a.at]->name, cities[b.at]->name);
    if (aSize < bSize) return false;
    return bSize == 0 || (a.Head() >> (64 - 8 * bSize)) == (b.Head() >> (64 - 8 * bSize));
  };
  std::atomic<bool> sameOrder{true};
  ParallelFor(parts, [&](std::size_t part) {
    for (std::size_t i = std::max<std::size_t>(1, PartBegin(n, parts, part));
         i < PartBegin(n, parts, part + 1); ++i) {
      if (beginsWith(keys[i], keys[i - 1])) {
        sameOrder = false;
        return;
      }
    }
  });

  // "all cities" was added first: it goes before every entry that does not sort before it. Heads that differ
  // order two names as the full comparison does.
  const std::uint64_t allCitiesHead = FoldedHead(kAllCitiesText);
  const auto notBeforeAllCities = [&](const Key& key) {
    if (key.Head() != allCitiesHead) return key.Head() > allCitiesHead;
    return platform::CompareCaseBlind(cities[key.at]->name, kAllCitiesText) >= 0;
  };
  const std::size_t allCitiesAt = static_cast<std::size_t>(
      std::partition_point(keys.begin(), keys.end(),
                           [&](const Key& key) { return !notBeforeAllCities(key); }) -
      keys.begin());

  // The places packed in as few bits as the largest needs: the one array the lists keep.
  const std::size_t largest = n == 0 ? 0 : n - 1;
  const auto byName = std::make_shared<PackedIds>(n, largest);
  for (std::size_t i = 0; i < n; ++i) byName->Set(i, keys[i].at);
  keys = std::vector<Key>();  // assigning {} would keep the storage
  headSize = std::vector<std::uint8_t>();

  std::shared_ptr<const PackedIds> startOrder = byName;
  if (!sameOrder) {
    std::vector<std::string> texts(cities.size());
    for (std::size_t i = 0; i < cities.size(); ++i) texts[i] = StartEntry(*cities[i]);
    std::vector<std::uint32_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = (*byName)[i];
    ParallelSort(order, [&texts](std::uint32_t a, std::uint32_t b) {
      const int c = platform::CompareCaseBlind(texts[a], texts[b]);
      return c != 0 ? c < 0 : a < b;
    });
    auto packed = std::make_shared<PackedIds>(n, largest);
    for (std::size_t i = 0; i < n; ++i) packed->Set(i, order[i]);
    startOrder = std::move(packed);
  }

  return {std::make_shared<CityEntries>(network, startOrder, true, asciiOnly, CityEntries::kNoFixedEntry),
          std::make_shared<CityEntries>(network, byName, false, asciiOnly, allCitiesAt)};
}

}  // namespace velmar
