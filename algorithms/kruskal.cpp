#include "algorithms/kruskal.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "algorithms/forward_road_ends.h"
#include "algorithms/heap_leave_order.h"
#include "algorithms/length_text.h"
#include "algorithms/packed_road_ends.h"

namespace velmar {
namespace {

using platform::Alignment;

}  // namespace

void KruskalRun::Run() {
  Network* network = view_.LoadedNetwork();
  if (network) view_.ResetMarks();
  BuildTree(network);
}

void KruskalRun::BuildTree(Network* network) {
  view_.ShowColumns(
      {{"From", Alignment::Left, 90}, {"To", Alignment::Left, 95}, {"Length", Alignment::Right, 60}});

  const LengthUnit unit = network ? network->Unit() : LengthUnit::kMiles;
  // The roads in the order the heap gives them, known before the first is joined: the ends sorted in that
  // order from the lengths, then the trees made. The trees grow the same whatever the steps show, so the
  // roads that join two trees are all found first, a bit for each road, and then listed with their cities'
  // records fetched a few roads ahead.
  RoadEndsInLeaveOrder order;
  if (network) order = ForwardEndsInLeaveOrder(*network);
  const PackedRoadEnds& ends = order.ends;  // by the place in the heap's order
  trees_.Reset(network ? network->CityCount() : 0);
  const std::size_t total = ends.size();
  remaining_ = total;
  constexpr std::size_t kAhead = 16;
  std::vector<std::uint64_t> joins((total + 63) / 64, 0);  // bit k: the road at place k joins two trees
  for (std::size_t k = 0; k < total; ++k) {
    if (k + kAhead / 2 < total) {
      const ForwardEnds ahead = ends[k + kAhead / 2];
      trees_.Prefetch(ahead.from);
      trees_.Prefetch(ahead.to);
    }
    const ForwardEnds road = ends[k];
    if (trees_.Join(road.from, road.to)) joins[k / 64] |= std::uint64_t{1} << (k % 64);
  }
  // The places of the joining roads in turn, and of those some rows ahead.
  const auto nextJoining = [&joins, total](std::size_t from) {
    for (std::size_t word = from / 64; word < joins.size(); ++word) {
      std::uint64_t bits = joins[word];
      if (word == from / 64) bits &= ~std::uint64_t{0} << (from % 64);
      if (bits != 0) return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    }
    return total;
  };

  RunAtPosition runAt(order.runs);
  std::string message;
  std::size_t farAhead = nextJoining(0);  // kAhead joining roads ahead of this row's, once they are there
  std::size_t nearAhead = farAhead;       // kAhead / 2 ahead
  for (std::size_t i = 0; i < kAhead && farAhead < total; ++i) farAhead = nextJoining(farAhead + 1);
  for (std::size_t i = 0; i < kAhead / 2 && nearAhead < total; ++i) nearAhead = nextJoining(nearAhead + 1);
  int row = 0;
  for (std::size_t place = nextJoining(0); place < total; place = nextJoining(place + 1), ++row) {
    if (farAhead < total) {
      const ForwardEnds ahead = ends[farAhead];
      __builtin_prefetch(network->CityById(ahead.from));
      __builtin_prefetch(network->CityById(ahead.to));
      farAhead = nextJoining(farAhead + 1);
    }
    if (nearAhead < total) {
      // The road lists the highlight searches for the road's entries.
      const ForwardEnds ahead = ends[nearAhead];
      __builtin_prefetch(network->CityById(ahead.from)->roads.front());
      __builtin_prefetch(network->CityById(ahead.to)->roads.front());
      nearAhead = nextJoining(nearAhead + 1);
    }
    const ForwardEnds road = ends[place];
    City& from = *network->CityById(road.from);
    City& to = *network->CityById(road.to);
    const std::string length = LengthText(order.runs[runAt(place)].length, unit);
    const int at = row;
    view_.InsertRow(at, from.name);
    view_.SetCell(at, 1, to.name);
    view_.SetCell(at, 2, length);
    message.clear();
    message.append("Adding ").append(from.name).append(" to ").append(to.name).append(" -- ").append(length);
    view_.MarkRoad(from, to);
    view_.RequestRepaint();
    view_.RepaintNow();  // the new road shows before the pause begins
    view_.TakeCity(to, &from);
    remaining_ = total - place - 1;  // the roads the heap would still hold
    if (!view_.Pause(message)) {
      remaining_ = 0;
      return;
    }
  }
  remaining_ = 0;
  view_.RequestRepaint();
}

}  // namespace velmar
