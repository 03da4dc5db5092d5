// The order in which a whole batch of roads leaves the road heap, worked out in one go: every road inserted
// into an empty heap, then every road taken out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmar {

// A run of equal lengths in the order: from position `first` up to the next run's first.
struct LengthRun {
  std::uint32_t first;
  std::int32_t length;
};

struct HeapLeaveOrder {
  std::vector<std::uint32_t> numbers;  // by position: the number of the road that leaves there
  std::vector<LengthRun> runs;         // one for each length, shortest first
};

// Road number i has lengths[i]; inserted 0, 1, 2, ... into an empty road heap and then all taken out, they
// leave in the order returned. The heap's very exchanges are made (ties decide everything when lengths
// repeat), but on the lengths less the shortest, in one, two or four bytes as their spread allows, in an
// array apart from the numbers: the sifting reads a few cache lines, and the lines a path will reach are
// asked for ahead. The lengths are taken over so that their memory goes before the heap's is made.
HeapLeaveOrder LeaveOrderOf(std::vector<std::int32_t> lengths);

// The run holding a position of an order, for positions asked for mostly in increasing order: the run of
// the last position asked for or the next one, else a search. The runs must outlive it.
class RunAtPosition {
 public:
  explicit RunAtPosition(const std::vector<LengthRun>& runs) : runs_(&runs) {}
  // Only called while there is a run.
  std::size_t operator()(std::size_t position);

 private:
  const std::vector<LengthRun>* runs_;
  std::size_t run_ = 0;
};

}  // namespace velmar
