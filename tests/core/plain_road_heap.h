// The road heap as the rules write it: an array from slot 1, sifted by exchanging through slot 0, an equal
// parent or child exchanged too. The fast ways of taking roads out of a heap must give every road back in
// its order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmar::testing {

class PlainRoadHeap {
 public:
  void Insert(std::int32_t length, std::size_t road) {
    items_.push_back({length, road});
    for (std::size_t k = items_.size() - 1; k >= 2 && items_[k / 2].length >= items_[k].length; k /= 2)
      Exchange(k / 2, k);
  }
  std::size_t RemoveShortest() {
    const std::size_t shortest = items_[1].road;
    items_[1] = items_.back();
    items_.pop_back();
    const std::size_t count = items_.size() - 1;
    for (std::size_t k = 1, c = 2; c <= count; k = c, c *= 2) {
      if (c < count && items_[c + 1].length < items_[c].length) ++c;
      if (items_[k].length < items_[c].length) break;
      Exchange(k, c);
    }
    return shortest;
  }
  bool Empty() const { return items_.size() == 1; }

  // Road i with lengths[i], inserted in that order and all taken out.
  static std::vector<std::size_t> LeaveOrder(const std::vector<std::int32_t>& lengths) {
    PlainRoadHeap heap;
    for (std::size_t i = 0; i < lengths.size(); ++i) heap.Insert(lengths[i], i);
    std::vector<std::size_t> order;
    while (!heap.Empty()) order.push_back(heap.RemoveShortest());
    return order;
  }

 private:
  struct Item {
    std::int32_t length;
    std::size_t road;
  };
  void Exchange(std::size_t a, std::size_t b) {
    items_[0] = items_[a];
    items_[a] = items_[b];
    items_[b] = items_[0];
  }
  std::vector<Item> items_ = std::vector<Item>(1);
};

}  // namespace velmar::testing
