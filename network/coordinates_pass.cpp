#include "network/coordinates_pass.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "network/parallel_for.h"
#include "network/road_network_builder.h"

namespace velmar {
namespace {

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

// A city's word while its position is being written.
constexpr std::uint16_t kWriting = 0x8000;
// Parts of a piece, so that a part's number and the mark fit a city's word.
constexpr std::size_t kMostParts = kWriting - 1;

}  // namespace

CoordinatesPlacer::CoordinatesPlacer(Network& network, std::size_t minimumPartBytes)
    : network_(network), minimumPartBytes_(minimumPartBytes), lastPart_(network.CityCount(), 0) {}

void CoordinatesPlacer::Claim(City& city, std::uint16_t part, double latitude, double longitude) {
  // The position is written by the part holding the city's word: a later part waits for it and then writes
  // its own, an earlier one gives up, so the last line's position stays whatever order the cores come in.
  std::atomic_ref<std::uint16_t> last(lastPart_[Network::CityId(city)]);
  const std::uint16_t mine = static_cast<std::uint16_t>(part + 1);
  std::uint16_t seen = last.load(std::memory_order_acquire);
  for (;;) {
    if (seen & kWriting) {
      seen = last.load(std::memory_order_acquire);
      continue;
    }
    if (seen > mine) return;
    if (last.compare_exchange_weak(seen, mine | kWriting, std::memory_order_acquire)) break;
  }
  city.latitude = latitude;
  city.longitude = longitude;
  last.store(mine, std::memory_order_release);
}

void CoordinatesPlacer::Place(std::string_view piece) {
  std::vector<std::string_view> parts = Parts(piece, minimumPartBytes_);
  if (parts.size() > kMostParts) parts = Parts(piece, piece.size() / kMostParts + 1);
  std::vector<BoundingBox> boxes(parts.size(), BoundingBox::Empty());
  // One byte a part, not std::vector<bool>: its bits share words, and parts set theirs at the same time.
  std::vector<char> placed(parts.size(), 0);
  ParallelFor(parts.size(), [&](std::size_t part) {
    BoundingBox partBox = BoundingBox::Empty();
    bool any = false;
    // Lines are looked up a few at a time, in stages, so that their waits for memory overlap.
    struct Pending {
      CoordinatesLine line;
      Network::ExactLookup lookup;
    };
    std::array<Pending, 16> pending;
    std::size_t count = 0;
    const auto settle = [&] {
      for (std::size_t k = 0; k < count; ++k) network_.ContinueExact(pending[k].lookup);
      for (std::size_t k = 0; k < count; ++k) {
        const Pending& p = pending[k];
        bool sure = false;
        City* city = network_.FindExactOnly(p.lookup, sure);
        if (!sure) city = network_.FindCity(p.line.name);  // through the prefix rule
        if (city == nullptr) continue;
        partBox.Include(p.line.latitude, p.line.longitude);
        any = true;
        Claim(*city, static_cast<std::uint16_t>(part), p.line.latitude, p.line.longitude);
      }
      count = 0;
    };
    ForEachTextLine(parts[part], [&](std::string_view text) {
      Pending& p = pending[count++];
      p.line = SplitCoordinatesLine(text);
      p.lookup = network_.StartExact(p.line.name);
      if (count == pending.size()) settle();
    });
    settle();
    boxes[part] = partBox;
    placed[part] = any;
  });
  // The box as the lines would widen it, in file order.
  for (std::size_t part = 0; part < parts.size(); ++part) {
    box_.Include(boxes[part]);
    if (placed[part]) placed_ = true;
  }
  if (parts.size() > 1) std::fill(lastPart_.begin(), lastPart_.end(), 0);  // the next piece's lines win
}

bool PlaceCities(std::string_view text, Network& network, BoundingBox& box) {
  return PlaceCities(text, network, box, std::size_t{1} << 18);
}

bool PlaceCities(std::string_view text, Network& network, BoundingBox& box, std::size_t minimumPartBytes) {
  CoordinatesPlacer placer(network, minimumPartBytes);
  placer.Place(text);
  box.Include(placer.Box());
  return placer.Placed();
}

}  // namespace velmar
