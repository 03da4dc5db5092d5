#include "app/city_picker_entries.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/number_text.h"
#include "network/parallel_for.h"
#include "platform/sorted_entries.h"

namespace velmar {
namespace {

constexpr std::uint32_t kAllCities = 0xFFFFFFFFu;
constexpr std::string_view kAllCitiesText = "all cities";

std::string StartEntry(const City& city) {
  return city.name + ' ' + FormatFixed2(city.latitude) + ' ' + FormatFixed2(city.longitude);
}

// Entries by city-list position (kAllCities for the one fixed entry), in picker order.
class CityEntries : public platform::EntryList {
 public:
  CityEntries(std::shared_ptr<const Network> network, std::shared_ptr<const std::vector<std::uint32_t>> order,
              bool start)
      : network_(std::move(network)), cities_(network_->Cities()), order_(std::move(order)), start_(start) {}
  std::size_t Count() const override { return order_->size(); }
  std::string Text(std::size_t index) const override {
    const std::uint32_t at = (*order_)[index];
    if (at == kAllCities) return std::string(kAllCitiesText);
    const City& city = *cities_[at];
    return start_ ? StartEntry(city) : city.name;
  }

 private:
  std::shared_ptr<const Network> network_;
  const std::vector<City*>& cities_;
  std::shared_ptr<const std::vector<std::uint32_t>> order_;
  bool start_;
};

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
  struct Key {
    std::uint64_t head;
    std::uint32_t at;
  };
  std::vector<Key> keys(n);
  const std::size_t parts = PartCount(n, std::size_t{1} << 14);
  ParallelFor(parts, [&](std::size_t part) {
    for (std::size_t i = PartBegin(n, parts, part); i < PartBegin(n, parts, part + 1); ++i) {
      const std::string& name = cities[i]->name;
      std::uint64_t head = 0;
      for (std::size_t b = 0; b < 8; ++b) {
        unsigned char c = b < name.size() ? static_cast<unsigned char>(name[b]) : 0;
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        head = head << 8 | c;
      }
      keys[i] = {head, static_cast<std::uint32_t>(i)};
    }
  });
  ParallelSort(keys, [&cities](const Key& a, const Key& b) {
    if (a.head != b.head) return a.head < b.head;
    const int c = platform::CompareCaseBlind(cities[a.at]->name, cities[b.at]->name);
    return c != 0 ? c < 0 : a.at < b.at;
  });
  const auto byName = std::make_shared<std::vector<std::uint32_t>>(n);
  for (std::size_t i = 0; i < n; ++i) (*byName)[i] = keys[i].at;
  keys = {};

  // A start entry is the name, a blank and the position. Names hold no blank, so two entries compare as their
  // names do unless one name begins with the other (or equals it) without regard to case; in sorted order
  // that shows between neighbours.
  std::atomic<bool> sameOrder{true};
  ParallelFor(parts, [&](std::size_t part) {
    for (std::size_t i = std::max<std::size_t>(1, PartBegin(n, parts, part));
         i < PartBegin(n, parts, part + 1); ++i) {
      if (BeginsCaseBlind(cities[(*byName)[i]]->name, cities[(*byName)[i - 1]]->name)) {
        sameOrder = false;
        return;
      }
    }
  });
  std::shared_ptr<const std::vector<std::uint32_t>> startOrder = byName;
  if (!sameOrder) {
    std::vector<std::string> texts(cities.size());
    for (std::size_t i = 0; i < cities.size(); ++i) texts[i] = StartEntry(*cities[i]);
    auto order = std::make_shared<std::vector<std::uint32_t>>(*byName);
    ParallelSort(*order, [&texts](std::uint32_t a, std::uint32_t b) {
      const int c = platform::CompareCaseBlind(texts[a], texts[b]);
      return c != 0 ? c < 0 : a < b;
    });
    startOrder = std::move(order);
  }

  // "all cities" was added first: it goes before every entry that does not sort before it.
  auto destination = std::make_shared<std::vector<std::uint32_t>>();
  destination->reserve(byName->size() + 1);
  bool placed = false;
  for (const std::uint32_t at : *byName) {
    if (!placed && platform::CompareCaseBlind(cities[at]->name, kAllCitiesText) >= 0) {
      destination->push_back(kAllCities);
      placed = true;
    }
    destination->push_back(at);
  }
  if (!placed) destination->push_back(kAllCities);

  return {std::make_shared<CityEntries>(network, startOrder, true),
          std::make_shared<CityEntries>(network, std::move(destination), false)};
}

}  // namespace velmar
