#include "algorithms/kruskal.h"

#include <algorithm>
#include <string>
#include <vector>

#include "algorithms/forward_road_ends.h"
#include "algorithms/heap_leave_order.h"
#include "algorithms/length_text.h"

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
  // The roads in the order the heap gives them, known before the first is joined: worked out from the
  // lengths alone, then the ends put into that order, then the trees made, so that few arrays are held at
  // once. The trees grow the same whatever the steps show, so the roads that join two trees are all found
  // first, and then listed with their cities' records fetched a few roads ahead.
  HeapLeaveOrder order;
  if (network) order = LeaveOrderOf(ForwardRoadLengths(*network));
  const std::vector<ForwardEnds> ends =  // by the place in the heap's order
      network ? ForwardEndsInOrder(*network, std::move(order.numbers)) : std::vector<ForwardEnds>();
  trees_.Reset(network ? network->CityCount() : 0);
  const std::size_t total = ends.size();
  remaining_ = total;
  constexpr std::size_t kAhead = 16;
  std::vector<std::uint32_t> joining;  // the places in the heap's order of the roads that join two trees
  // At most one for each city but one: made at once, since growing would hold the old and the new at a time.
  joining.reserve(std::min(total, network ? network->CityCount() : 0));
  for (std::size_t k = 0; k < total; ++k) {
    if (k + kAhead / 2 < total) {
      const ForwardEnds& ahead = ends[k + kAhead / 2];
      trees_.Prefetch(ahead.from);
      trees_.Prefetch(ahead.to);
    }
    const ForwardEnds& road = ends[k];
    if (trees_.Join(road.from, road.to)) joining.push_back(static_cast<std::uint32_t>(k));
  }

  RunAtPosition runAt(order.runs);
  std::string message;
  for (std::size_t row = 0; row < joining.size(); ++row) {
    if (row + kAhead < joining.size()) {
      const ForwardEnds& ahead = ends[joining[row + kAhead]];
      __builtin_prefetch(network->CityById(ahead.from));
      __builtin_prefetch(network->CityById(ahead.to));
    }
    if (row + kAhead / 2 < joining.size()) {
      // The road lists the highlight searches for the road's entries.
      const ForwardEnds& ahead = ends[joining[row + kAhead / 2]];
      __builtin_prefetch(network->CityById(ahead.from)->roads.front());
      __builtin_prefetch(network->CityById(ahead.to)->roads.front());
    }
    const ForwardEnds road = ends[joining[row]];
    City& from = *network->CityById(road.from);
    City& to = *network->CityById(road.to);
    const std::string length = LengthText(order.runs[runAt(joining[row])].length, unit);
    const int at = static_cast<int>(row);
    view_.InsertRow(at, from.name);
    view_.SetCell(at, 1, to.name);
    view_.SetCell(at, 2, length);
    message.clear();
    message.append("Adding ").append(from.name).append(" to ").append(to.name).append(" -- ").append(length);
    view_.MarkRoad(from, to);
    view_.RequestRepaint();
    view_.RepaintNow();  // the new road shows before the pause begins
    view_.TakeCity(to, &from);
    remaining_ = total - joining[row] - 1;  // the roads the heap would still hold
    if (!view_.Pause(message)) {
      remaining_ = 0;
      return;
    }
  }
  remaining_ = 0;
  view_.RequestRepaint();
}

}  // namespace velmar
