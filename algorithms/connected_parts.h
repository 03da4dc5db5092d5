// Connectivity > Connected Parts: every part of the network, labelled breadth-first, with its size.
#pragma once

#include <cstdint>
#include <vector>

#include "algorithms/step_view.h"

namespace velmar {

// Starts a breadth-first walk at each city of the list, in list order, that no earlier walk reached; the
// walk's cities are one part: a row (its number, the city it began at, its size), a colour on the map and a
// pause.
class ConnectedPartsRun : public CommandRun {
 public:
  explicit ConnectedPartsRun(StepView& view) : view_(view) {}
  void Run() override;
  // network: null while none is loaded (the columns only). Its marks must be freshly reset.
  void LabelParts(Network* network);
  std::size_t Pending() const override { return queue_.size() - taken_; }

  // By city id: the part's number (1 for the first).
  const std::vector<std::int32_t>& PartOf() const { return part_; }

 private:
  StepView& view_;
  std::vector<City*> queue_;  // the current part's cities in the order reached; taken_ of them looked at
  std::size_t taken_ = 0;
  std::vector<std::int32_t> part_;  // by city id: 0 until reached
};

}  // namespace velmar
