/*
 * Sorts the forward roads once, in the constructor, and makes each cell's text only when it is
 * asked for. A row number indexes the packed ends directly, while its length is found through the
 * run of equal lengths that covers it.
 */
#include "algorithms/road_rows.h"

#include <utility>

#include "algorithms/length_text.h"
#include "network/network.h"

namespace velmar {

RoadRows::RoadRows(const Network& network) : unit_(network.Unit()) {
  // The ends sorted into the heap's order, then the names, made once the sorting's keys have gone.
  RoadEndsInLeaveOrder order = ForwardEndsInLeaveOrder(network);
  runs_ = std::move(order.runs);
  ends_ = std::move(order.ends);
  names_ = CityNames(network);
}

std::string RoadRows::Cell(std::size_t row, std::size_t column) const {
  if (row >= ends_.size()) return {};
  constexpr std::size_t kAhead = 16;
  switch (column) {
    case 0:
      // Row 0 prefetches the names of row 8; the test keeps the last eight rows from reading past
      // the end.
      if (row + kAhead / 2 < ends_.size()) {
        const ForwardEnds ahead = ends_[row + kAhead / 2];
        names_.Prefetch(ahead.from);
        names_.Prefetch(ahead.to);
      }
      return std::string(names_.Name(ends_[row].from));
    case 1:
      return std::string(names_.Name(ends_[row].to));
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
