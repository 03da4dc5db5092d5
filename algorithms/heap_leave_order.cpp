#include "algorithms/heap_leave_order.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace velmar {
namespace {

// The road heap's sifting (an equal parent or child exchanged too) on keys and numbers kept apart. Slot 1 is
// the root: keys[k] holds slot k's key and numbers[k - 1] its number, so that the numbers take exactly the
// room the lengths did and reuse their memory.
template <typename Key>
void BuildAndDrain(std::vector<Key>& keys, std::vector<std::uint32_t>& numbers, std::size_t total) {
  // Inserting: road i's key waits in slot i + 1, which is the slot the heap grows into when i goes in, and
  // no sift writes beyond it, so the keys not yet inserted stay where they are.
  Key* key = keys.data();
  std::uint32_t* number = numbers.data();
  for (std::size_t i = 0; i < total; ++i) {
    const Key rising = key[i + 1];
    std::size_t k = i + 1;
    while (k >= 2) {
      const std::size_t p = k / 2;
      if (key[p] < rising) break;
      key[k] = key[p];
      number[k - 1] = number[p - 1];
      k = p;
    }
    key[k] = rising;
    number[k - 1] = static_cast<std::uint32_t>(i);
  }
  // Taking out: each road taken goes to the slot the heap gives up, so that the slots from the last down
  // end up holding the order. The line of keys a few levels below a child is asked for while the path
  // goes on there.
  constexpr std::size_t kLinesAhead = 64 / sizeof(Key) >= 16 ? 16 : 64 / sizeof(Key);
  for (std::size_t count = total; count > 0; --count) {
    const Key shortestKey = key[1];
    const std::uint32_t shortest = number[0];
    const Key sinking = key[count];
    const std::uint32_t sinkingNumber = number[count - 1];
    key[count] = shortestKey;
    number[count - 1] = shortest;
    const std::size_t left = count - 1;  // the roads the heap holds now
    if (left == 0) break;
    std::size_t k = 1;
    std::size_t c = 2;
    while (c <= left) {
      if (c * kLinesAhead <= left) __builtin_prefetch(key + c * kLinesAhead);
      if (c < left && key[c + 1] < key[c]) ++c;
      if (sinking < key[c]) break;
      key[k] = key[c];
      number[k - 1] = number[c - 1];
      k = c;
      c = 2 * c;
    }
    key[k] = sinking;
    number[k - 1] = sinkingNumber;
  }
}

template <typename Key>
HeapLeaveOrder Order(std::vector<std::int32_t> lengths, std::int32_t shortest) {
  const std::size_t total = lengths.size();
  std::vector<Key> keys(total + 1);
  for (std::size_t i = 0; i < total; ++i)
    keys[i + 1] =
        static_cast<Key>(static_cast<std::uint32_t>(lengths[i]) - static_cast<std::uint32_t>(shortest));
  lengths = std::vector<std::int32_t>();  // not `= {}`, which keeps the memory
  HeapLeaveOrder order;
  order.numbers.resize(total);
  BuildAndDrain(keys, order.numbers, total);
  // Slot total holds the first to leave, slot 1 the last: turned round, from position 0.
  std::reverse(order.numbers.begin(), order.numbers.end());
  for (std::size_t position = 0; position < total; ++position) {
    const Key at = keys[total - position];
    if (position == 0 || at != keys[total - position + 1]) {
      order.runs.push_back(
          {static_cast<std::uint32_t>(position),
           static_cast<std::int32_t>(static_cast<std::uint32_t>(at) + static_cast<std::uint32_t>(shortest))});
    }
  }
  return order;
}

}  // namespace

HeapLeaveOrder LeaveOrderOf(std::vector<std::int32_t> lengths) {
  if (lengths.empty()) return {};
  const auto [shortest, longest] = std::minmax_element(lengths.begin(), lengths.end());
  const std::int32_t low = *shortest;
  const std::uint32_t spread = static_cast<std::uint32_t>(*longest) - static_cast<std::uint32_t>(low);
  if (spread <= std::numeric_limits<std::uint8_t>::max()) return Order<std::uint8_t>(std::move(lengths), low);
  if (spread <= std::numeric_limits<std::uint16_t>::max())
    return Order<std::uint16_t>(std::move(lengths), low);
  return Order<std::uint32_t>(std::move(lengths), low);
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
