// Minimum Spanning Tree > Borůvka: the spanning forest grown by every tree at once, one round per step.
#pragma once

#include <cstdint>
#include <vector>

#include "algorithms/step_view.h"

namespace velmar {

// Each round every tree takes the cheapest road that leaves it: the shortest, and among equally short roads
// the one written first in the file, so that no round can close a ring. The round's roads become rows,
// highlights and one pause; the rounds go on until no tree has a road leaving it.
class BoruvkaRun : public CommandRun {
 public:
  explicit BoruvkaRun(StepView& view) : view_(view) {}
  void Run() override;
  // network: null while none is loaded (the columns only). Its marks must be freshly reset.
  void BuildForest(Network* network);
  std::size_t Pending() const override { return roads_.size(); }

  // The sum of the accepted roads' lengths, and the number of rounds that added roads.
  std::int64_t Total() const { return total_; }
  int Rounds() const { return rounds_; }

 private:
  // A road that may still join two trees: its two cities by id and its forward entry.
  struct Candidate {
    std::uint32_t from;
    std::uint32_t to;
    const Road* road;
  };
  std::uint32_t Root(std::uint32_t city);

  StepView& view_;
  std::vector<std::uint32_t> up_;      // by city id: the union-find link; a root links to itself
  std::vector<std::uint32_t> size_;    // by city id, on a root: its tree's number of cities
  std::vector<const Road*> cheapest_;  // by root id, during a round: the cheapest road leaving its tree
  std::vector<Candidate> roads_;       // the roads not yet known to lie within one tree
  std::vector<const Road*> chosen_;    // the round's roads, before they are joined
  std::int64_t total_ = 0;
  int rounds_ = 0;
};

}  // namespace velmar
