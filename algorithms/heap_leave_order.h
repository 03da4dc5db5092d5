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

// The keys a batch is sifted on: each road's length less the shortest, in one, two or four bytes as the
// spread allows, so that the sifting reads few cache lines.
class LeaveKeys {
 public:
  // Room for `total` roads whose lengths lie from shortest to longest.
  LeaveKeys(std::size_t total, std::int32_t shortest, std::int32_t longest);
  std::size_t size() const { return total_; }
  // Road i's length, within the spread given.
  void Set(std::size_t road, std::int32_t length) {
    const std::uint32_t key = static_cast<std::uint32_t>(length) - static_cast<std::uint32_t>(shortest_);
    switch (bytes_) {
      case 1:
        narrow_[road + 1] = static_cast<std::uint8_t>(key);
        break;
      case 2:
        middle_[road + 1] = static_cast<std::uint16_t>(key);
        break;
      default:
        wide_[road + 1] = key;
        break;
    }
  }

 private:
  friend std::vector<LengthRun> SiftIntoLeaveOrder(LeaveKeys keys, unsigned char* payloads,
                                                   std::size_t width);
  std::size_t total_;
  std::int32_t shortest_;
  int bytes_;
  // Slot 1 is the heap's root: road i's key waits in slot i + 1. One of the three is used.
  std::vector<std::uint8_t> narrow_;
  std::vector<std::uint16_t> middle_;
  std::vector<std::uint32_t> wide_;
};

// Sorts the roads' payloads (road i's the width bytes from i * width; width 4, 5, 6 or 8) into the order in
// which the roads leave a road heap that is given roads 0, 1, 2, ... and then emptied: the heap's very
// exchanges are made on the keys (ties decide everything when lengths repeat), the payloads moved with
// them, and the lines a path will reach asked for ahead. Gives the runs of equal lengths; the keys are let
// go.
std::vector<LengthRun> SiftIntoLeaveOrder(LeaveKeys keys, unsigned char* payloads, std::size_t width);

// Road number i has lengths[i]; inserted 0, 1, 2, ... into an empty road heap and then all taken out, they
// leave in the order returned. The lengths are taken over so that their memory goes before the heap's is
// made.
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
