#include "cli/network_listing.h"

#include <charconv>
#include <ostream>
#include <string>
#include <vector>

#include "network/number_text.h"

namespace velmar::cli {
namespace {

constexpr std::size_t kBlock = 1 << 20;  // written out a block at a time, not a field at a time

void AppendInteger(std::string& text, std::int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

}  // namespace

void PrintNetwork(const Network* network, std::ostream& out) {
  if (network == nullptr) return;
  const std::vector<City*>& cities = network->Cities();
  std::string text;
  text.reserve(kBlock + 4096);
  // The cities stand in list order, their records and road entries anywhere in memory: each city's record,
  // then its entries, then the cities they lead to are fetched a few cities ahead, each stage after the one
  // it needs.
  constexpr std::size_t kAhead = 12;
  for (std::size_t i = 0; i < cities.size(); ++i) {
    if (i + kAhead < cities.size()) __builtin_prefetch(cities[i + kAhead]);
    if (i + kAhead / 2 < cities.size()) {
      const RoadList& roads = cities[i + kAhead / 2]->roads;
      if (!roads.empty()) {
        __builtin_prefetch(roads.front());
        __builtin_prefetch(roads.back());
      }
    }
    if (i + kAhead / 4 < cities.size()) {
      for (const Road* road : cities[i + kAhead / 4]->roads) __builtin_prefetch(road->to);
    }
    const City& city = *cities[i];
    text += "#city\t";
    text += city.name;
    text += '\t';
    text += FormatFixed(city.latitude, 5);
    text += '\t';
    text += FormatFixed(city.longitude, 5);
    text += '\n';
    for (const Road* road : city.roads) {  // each entry of the city's list leaves from the city
      text += "#road\t";
      text += city.name;
      text += '\t';
      text += road->to->name;
      text += '\t';
      AppendInteger(text, road->length);
      text += road->forward ? "\tforward\n" : "\tbackward\n";
    }
    if (text.size() >= kBlock) {
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      text.clear();
    }
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace velmar::cli
