#include "algorithms/heap_leave_order.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace velmar {
namespace {

// The road heap's sifting (an equal parent or child exchanged too) on keys and payloads kept apart. Slot 1
// is the root: keys[k] holds slot k's key and the W payload bytes from (k - 1) * W its payload, so that a
// road's payload waits where the road was given until the heap reaches it.
template <typename Key, std::size_t W>
void BuildAndDrain(std::vector<Key>& keys, unsigned char* payloads, std::size_t total) {
  Key* key = keys.data();
  const auto slot = [payloads](std::size_t k) { return payloads + (k - 1) * W; };
  // Inserting: road i's key and payload wait in slot i + 1, which is the slot the heap grows into when i
  // goes in, and no sift writes beyond it, so the roads not yet inserted stay where they are.
  unsigned char moving[W];
  for (std::size_t i = 0; i < total; ++i) {
    const Key rising = key[i + 1];
    std::memcpy(moving, slot(i + 1), W);
    std::size_t k = i + 1;
    while (k >= 2) {
      const std::size_t p = k / 2;
      if (key[p] < rising) break;
      key[k] = key[p];
      std::memcpy(slot(k), slot(p), W);
      k = p;
    }
    key[k] = rising;
    std::memcpy(slot(k), moving, W);
  }
  // Taking out: each road taken goes to the slot the heap gives up, so that the slots from the last down
  // end up holding the order. The line of keys a few levels below a child is asked for while the path
  // goes on there.
  constexpr std::size_t kLinesAhead = 64 / sizeof(Key) >= 16 ? 16 : 64 / sizeof(Key);
  unsigned char shortest[W];
  for (std::size_t count = total; count > 0; --count) {
    const Key shortestKey = key[1];
    std::memcpy(shortest, slot(1), W);
    const Key sinking = key[count];
    std::memcpy(moving, slot(count), W);
    key[count] = shortestKey;
    std::memcpy(slot(count), shortest, W);
    const std::size_t left = count - 1;  // the roads the heap holds now
    if (left == 0) break;
    std::size_t k = 1;
    std::size_t c = 2;
    while (c <= left) {
      if (c * kLinesAhead <= left) __builtin_prefetch(key + c * kLinesAhead);
      if (c < left && key[c + 1] < key[c]) ++c;
      if (sinking < key[c]) break;
      key[k] = key[c];
      std::memcpy(slot(k), slot(c), W);
      k = c;
      c = 2 * c;
    }
    key[k] = sinking;
    std::memcpy(slot(k), moving, W);
  }
}

template <std::size_t W>
void ReverseElements(unsigned char* payloads, std::size_t total) {
  unsigned char held[W];
  for (std::size_t a = 0, b = total; a + 1 < b; ++a, --b) {
    unsigned char* first = payloads + a * W;
    unsigned char* last = payloads + (b - 1) * W;
    std::memcpy(held, first, W);
    std::memcpy(first, last, W);
    std::memcpy(last, held, W);
  }
}

template <typename Key, std::size_t W>
std::vector<LengthRun> Order(std::vector<Key> keys, std::int32_t shortest, unsigned char* payloads,
                             std::size_t total) {
  BuildAndDrain<Key, W>(keys, payloads, total);
  // Slot total holds the first to leave, slot 1 the last: turned round, from position 0.
  ReverseElements<W>(payloads, total);
  std::vector<LengthRun> runs;
  for (std::size_t position = 0; position < total; ++position) {
    const Key at = keys[total - position];
    if (position == 0 || at != keys[total - position + 1]) {
      runs.push_back(
          {static_cast<std::uint32_t>(position),
           static_cast<std::int32_t>(static_cast<std::uint32_t>(at) + static_cast<std::uint32_t>(shortest))});
    }
  }
  return runs;
}

template <typename Key>
std::vector<LengthRun> OrderOfWidth(std::vector<Key> keys, std::int32_t shortest, unsigned char* payloads,
                                    std::size_t width, std::size_t total) {
  switch (width) {
    case 4:
      return Order<Key, 4>(std::move(keys), shortest, payloads, total);
    case 5:
      return Order<Key, 5>(std::move(keys), shortest, payloads, total);
    case 6:
      return Order<Key, 6>(std::move(keys), shortest, payloads, total);
    default:
      return Order<Key, 8>(std::move(keys), shortest, payloads, total);
  }
}

}  // namespace

LeaveKeys::LeaveKeys(std::size_t total, std::int32_t shortest, std::int32_t longest)
    : total_(total), shortest_(shortest) {
  const std::uint32_t spread = static_cast<std::uint32_t>(longest) - static_cast<std::uint32_t>(shortest);
  bytes_ = spread <= std::numeric_limits<std::uint8_t>::max()    ? 1
           : spread <= std::numeric_limits<std::uint16_t>::max() ? 2
                                                                 : 4;
  if (bytes_ == 1) narrow_.resize(total + 1);
  if (bytes_ == 2) middle_.resize(total + 1);
  if (bytes_ == 4) wide_.resize(total + 1);
}

std::vector<LengthRun> SiftIntoLeaveOrder(LeaveKeys keys, unsigned char* payloads, std::size_t width) {
  const std::size_t total = keys.total_;
  if (total == 0) return {};
  if (keys.bytes_ == 1) return OrderOfWidth(std::move(keys.narrow_), keys.shortest_, payloads, width, total);
  if (keys.bytes_ == 2) return OrderOfWidth(std::move(keys.middle_), keys.shortest_, payloads, width, total);
  return OrderOfWidth(std::move(keys.wide_), keys.shortest_, payloads, width, total);
}

HeapLeaveOrder LeaveOrderOf(std::vector<std::int32_t> lengths) {
  if (lengths.empty()) return {};
  const auto [shortest, longest] = std::minmax_element(lengths.begin(), lengths.end());
  const std::size_t total = lengths.size();
  LeaveKeys keys(total, *shortest, *longest);
  for (std::size_t i = 0; i < total; ++i) keys.Set(i, lengths[i]);
  lengths = std::vector<std::int32_t>();  // not `= {}`, which keeps the memory
  HeapLeaveOrder order;
  order.numbers.resize(total);
  for (std::size_t i = 0; i < total; ++i) order.numbers[i] = static_cast<std::uint32_t>(i);
  order.runs = SiftIntoLeaveOrder(std::move(keys), reinterpret_cast<unsigned char*>(order.numbers.data()), 4);
  return order;
}

std::size_t RunAtPosition::operator()(std::size_t position) {
  const std::vector<LengthRun>& runs = *runs_;
  const auto startsAfter = [&](std::size_t run) { return run < runs.size() && runs[run].first <= position; };
  if (!(runs[run_].first <= position && !startsAfter(run_ + 1))) {
    if (startsAfter(run_ + 1) && !startsAfter(run_ + 2)) {
      ++run_;
    } else {
      const auto after = std::upper_bound(runs.begin(), runs.end(), position,
                                          [](std::size_t p, const LengthRun& run) { return p < run.first; });
      run_ = after == runs.begin() ? 0 : static_cast<std::size_t>(after - runs.begin()) - 1;
    }
  }
  return run_;
}

}  // namespace velmar
