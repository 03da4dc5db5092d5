// Connectivity > Bridges: the roads whose closing splits the start city's part of the network.
#pragma once

#include <cstdint>
#include <vector>

#include "algorithms/step_view.h"

namespace velmar {

// One depth-first walk from the start city numbers the cities and gives each its low value: the least number
// it reaches through the cities below it in the walk's tree and one road more that is not the tree road it
// came by. A tree road is a bridge when the city below it reaches nothing above it. Each city whose visit
// ends is a row, its low value on the map and a pause; a bridge's pause highlights the road.
class BridgesRun : public CommandRun {
 public:
  explicit BridgesRun(StepView& view) : view_(view) {}
  void Run() override;
  // The walk from the start city on freshly reset marks.
  void Walk(Network& network, City& start);
  std::size_t Pending() const override { return visits_.size(); }

  // The roads found to be bridges, by number, in the order found.
  const std::vector<std::size_t>& Bridges() const { return bridges_; }
  // The same walk's cut cities, by id in the order their visits ended: the start when two of its children
  // hang below it, another city when some child reaches nothing above it.
  const std::vector<std::size_t>& CutCities() const { return cutCities_; }

 private:
  struct Visit {
    City* city;
    std::size_t nextRoad;
  };

  StepView& view_;
  std::vector<Visit> visits_;
  std::vector<std::int32_t> number_;  // by city id: 0 until visited
  std::vector<std::int32_t> low_;     // by city id
  std::vector<std::int64_t> cameBy_;  // by city id: the number of the tree road to it; -1 for the start
  std::vector<City*> parent_;         // by city id
  std::vector<std::size_t> bridges_;
  std::vector<std::uint8_t> cuts_;  // by city id: 1 once a child showed the city splits its part
  std::vector<std::size_t> cutCities_;
};

}  // namespace velmar
