#include "network/coordinates_pass.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "network/parallel_for.h"
#include "network/road_network_builder.h"

namespace velmar {
namespace {

constexpr std::size_t kMinimumPartBytes = 1 << 18;

std::vector<std::string_view> Parts(std::string_view text, std::size_t minimumPartBytes) {
  const std::size_t parts = PartCount(text.size(), minimumPartBytes);
  std::vector<std::string_view> result;
  std::size_t at = 0;
  for (std::size_t p = 1; p <= parts && at < text.size(); ++p) {
    std::size_t end = p == parts ? text.size() : std::max(at, text.size() / parts * p);
    if (end < text.size()) {
      const std::size_t newline = text.find('\n', end);
      end = newline == std::string_view::npos ? text.size() : newline + 1;
    }
    result.push_back(text.substr(at, end - at));
    at = end;
  }
  return result;
}

// A line's place in the file: its part, then its number within the part; 0 is no line.
std::uint64_t Place(std::size_t part, std::uint64_t line) {
  return (static_cast<std::uint64_t>(part) << 40 | line) + 1;
}

struct Unsure {  // a line whose name needs the prefix rule
  std::uint64_t place;
  CoordinatesLine line;
};

}  // namespace

bool PlaceCities(std::string_view text, Network& network, BoundingBox& box) {
  return PlaceCities(text, network, box, kMinimumPartBytes);
}

bool PlaceCities(std::string_view text, Network& network, BoundingBox& box, std::size_t minimumPartBytes) {
  const std::vector<std::string_view> parts = Parts(text, minimumPartBytes);
  // The last line that names each city; a city takes only that line's position.
  std::vector<std::atomic<std::uint64_t>> lastLine(network.CityCount());
  std::vector<BoundingBox> boxes(parts.size(), BoundingBox::Empty());
  // One byte a part, not std::vector<bool>: its bits share words, and parts set theirs at the same time.
  std::vector<char> placed(parts.size(), 0);
  std::vector<std::vector<Unsure>> unsure(parts.size());
  struct Hit {  // a line that names a city for sure
    std::uint32_t city;
    std::uint32_t line;
    double latitude;
    double longitude;
  };
  std::vector<std::vector<Hit>> hits(parts.size());
  const auto claim = [&](const City& city, std::uint64_t place) {
    std::atomic<std::uint64_t>& last = lastLine[Network::CityId(city)];
    std::uint64_t seen = last.load(std::memory_order_relaxed);
    while (seen < place && !last.compare_exchange_weak(seen, place, std::memory_order_relaxed)) {
    }
  };
  ParallelFor(parts.size(), [&](std::size_t part) {
    std::uint64_t n = 0;
    BoundingBox partBox = BoundingBox::Empty();
    bool any = false;
    // Lines are looked up a few at a time, in stages, so that their waits for memory overlap.
    struct Pending {
      std::uint64_t place;
      CoordinatesLine line;
      Network::ExactLookup lookup;
    };
    std::array<Pending, 16> pending;
    std::size_t count = 0;
    const auto settle = [&] {
      for (std::size_t k = 0; k < count; ++k) network.ContinueExact(pending[k].lookup);
      for (std::size_t k = 0; k < count; ++k) {
        const Pending& p = pending[k];
        bool sure = false;
        City* city = network.FindExactOnly(p.lookup, sure);
        if (!sure) {
          unsure[part].push_back({p.place, p.line});
          continue;
        }
        if (city == nullptr) continue;
        partBox.Include(p.line.latitude, p.line.longitude);
        any = true;
        claim(*city, p.place);
        hits[part].push_back({static_cast<std::uint32_t>(Network::CityId(*city)),
                              static_cast<std::uint32_t>(p.place - Place(part, 0)), p.line.latitude,
                              p.line.longitude});
      }
      count = 0;
    };
    ForEachTextLine(parts[part], [&](std::string_view text) {
      Pending& p = pending[count++];
      p.place = Place(part, n++);
      p.line = SplitCoordinatesLine(text);
      p.lookup = network.StartExact(p.line.name);
      if (count == pending.size()) settle();
    });
    settle();
    boxes[part] = partBox;
    placed[part] = any;
  });

  // The lines the exact names could not settle, in file order, through the prefix rule.
  std::vector<std::pair<City*, const Unsure*>> resolved;
  for (std::size_t part = 0; part < parts.size(); ++part) {
    for (const Unsure& u : unsure[part]) {
      City* city = network.FindCity(u.line.name);
      if (city == nullptr) continue;
      resolved.emplace_back(city, &u);
    }
  }

  // The box as the lines would widen it, in file order: a part whose lines were all settled by exact names
  // by its own box, a part with prefix-resolved lines line by line, those and its settled lines by their
  // places (of two zeros of either sign the first stays, so the order shows).
  const auto merge = [&box](const BoundingBox& part) {
    if (part.minLatitude < box.minLatitude) box.minLatitude = part.minLatitude;
    if (part.maxLatitude > box.maxLatitude) box.maxLatitude = part.maxLatitude;
    if (part.minLongitude < box.minLongitude) box.minLongitude = part.minLongitude;
    if (part.maxLongitude > box.maxLongitude) box.maxLongitude = part.maxLongitude;
  };
  bool any = false;
  std::size_t next = 0;
  for (std::size_t part = 0; part < parts.size(); ++part) {
    std::size_t end = next;
    while (end < resolved.size() && (resolved[end].second->place - 1) >> 40 == part) ++end;
    if (end == next) {
      if (placed[part]) {
        merge(boxes[part]);
        any = true;
      }
      continue;
    }
    const std::vector<Hit>& partHits = hits[part];
    std::size_t h = 0;
    while (h < partHits.size() || next < end) {
      if (next == end ||
          (h < partHits.size() && Place(part, partHits[h].line) < resolved[next].second->place)) {
        box.Include(partHits[h].latitude, partHits[h].longitude);
        ++h;
      } else {
        box.Include(resolved[next].second->line.latitude, resolved[next].second->line.longitude);
        claim(*resolved[next].first, resolved[next].second->place);
        ++next;
      }
    }
    any = true;
  }

  // Each city takes the position of its last line.
  ParallelFor(parts.size(), [&](std::size_t part) {
    for (const Hit& hit : hits[part]) {
      if (lastLine[hit.city].load(std::memory_order_relaxed) != Place(part, hit.line)) continue;
      City& city = *network.CityById(hit.city);
      city.latitude = hit.latitude;
      city.longitude = hit.longitude;
    }
  });
  for (const auto& [city, u] : resolved) {
    if (lastLine[Network::CityId(*city)].load(std::memory_order_relaxed) != u->place) continue;
    city->latitude = u->line.latitude;
    city->longitude = u->line.longitude;
  }
  return any;
}

}  // namespace velmar
