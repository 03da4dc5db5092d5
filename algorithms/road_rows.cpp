#include "algorithms/road_rows.h"

#include <utility>

#include "algorithms/length_text.h"
#include "network/network.h"

namespace velmar {

RoadRows::RoadRows(const Network& network) : names_(network), unit_(network.Unit()) {
  std::vector<std::int32_t> lengths;
  CollectForwardEnds(network, ends_, lengths);
  HeapLeaveOrder order = LeaveOrderOf(std::move(lengths));
  order_ = std::move(order.numbers);
  runs_ = std::move(order.runs);
}

std::string RoadRows::Cell(std::size_t row, std::size_t column) const {
  if (row >= order_.size()) return {};
  constexpr std::size_t kAhead = 16;
  switch (column) {
    case 0:
      if (row + kAhead < order_.size()) __builtin_prefetch(&ends_[order_[row + kAhead]]);
      if (row + kAhead / 2 < order_.size()) {
        const ForwardEnds& ahead = ends_[order_[row + kAhead / 2]];
        names_.Prefetch(ahead.from);
        names_.Prefetch(ahead.to);
      }
      return std::string(names_.Name(ends_[order_[row]].from));
    case 1:
      return std::string(names_.Name(ends_[order_[row]].to));
    case 2: {
      const std::size_t run = runAt_(row);
      if (run != textRun_) {
        text_ = LengthText(runs_[run].length, unit_);
        textRun_ = run;
      }
      return text_;
    }
    default:
      return {};
  }
}

}  // namespace velmar
