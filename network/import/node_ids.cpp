#include "network/import/node_ids.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>

#include "network/parallel_for.h"
#include "platform/huge_pages.h"

namespace velmar {
namespace {

std::uint8_t SizeByte(std::size_t size) {
  return static_cast<std::uint8_t>(std::min<std::size_t>(size, 255));
}

}  // namespace

bool NodeIds::SameSizeAndHead(const Slot& a, const Slot& b) {
  static_assert(offsetof(Slot, size) == 4 && offsetof(Slot, head) == 5);
  std::uint64_t a8, b8;
  std::uint32_t a4, b4;
  const char* ab = reinterpret_cast<const char*>(&a);
  const char* bb = reinterpret_cast<const char*>(&b);
  std::memcpy(&a8, ab + 4, 8);
  std::memcpy(&b8, bb + 4, 8);
  std::memcpy(&a4, ab + 12, 4);
  std::memcpy(&b4, bb + 12, 4);
  return a8 == b8 && a4 == b4;
}

NodeIds::Slot NodeIds::SlotFor(std::string_view id, std::uint32_t number) {
  Slot slot;
  slot.numberPlusOne = number + 1;
  slot.size = SizeByte(id.size());
  if (!id.empty()) std::memcpy(slot.head, id.data(), std::min(id.size(), kKept));
  return slot;
}

std::size_t NodeIds::SlotOf(std::string_view id, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  // The id's size and head as a slot keeps them, compared whole (a compare of fixed size, no call).
  const Slot wanted = SlotFor(id, 0);
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.numberPlusOne == 0) return at;
    if (!SameSizeAndHead(slot, wanted)) continue;
    if (id.size() <= kKept || IdOf(slot.numberPlusOne - 1) == id) return at;
  }
}

void NodeIds::Grow(std::size_t slots) {
  // Looked up at random, a table of millions of slots misses the address cache less in huge pages.
  platform::AssignAdvised(slots_, slots, Slot{});
  // The ids are placed again on all cores. They are distinct, so each only needs a free slot: it takes the
  // first one from where its search begins, claimed whole by its number, and a lookup finds it there as it
  // would had they been placed one after another.
  const std::size_t count = starts_.size() - 1;
  const std::size_t mask = slots_.size() - 1;
  const std::size_t parts = PartCount(count, std::size_t{1} << 14);
  ParallelFor(parts, [&](std::size_t part) {
    const std::size_t end = PartBegin(count, parts, part + 1);
    for (std::size_t number = PartBegin(count, parts, part); number < end; ++number) {
      const std::string_view id = IdOf(static_cast<std::uint32_t>(number));
      const Slot placed = SlotFor(id, static_cast<std::uint32_t>(number));
      for (std::size_t at = Hash(id) & mask;; at = (at + 1) & mask) {
        std::uint32_t free = 0;
        if (!std::atomic_ref<std::uint32_t>(slots_[at].numberPlusOne)
                 .compare_exchange_strong(free, placed.numberPlusOne, std::memory_order_relaxed))
          continue;
        // The rest of the slot is this part's alone: the others only look at the numbers while they place.
        slots_[at].size = placed.size;
        std::memcpy(slots_[at].head, placed.head, kKept);
        break;
      }
    }
  });
}

void NodeIds::Reserve(std::size_t more) {
  std::size_t slots = std::max<std::size_t>(slots_.size(), 1024);
  while (slots < 2 * (starts_.size() + more)) slots *= 2;
  if (slots != slots_.size()) Grow(slots);
}

std::optional<std::uint32_t> NodeIds::Add(std::string_view id, std::size_t hash) {
  if (2 * starts_.size() > slots_.size()) Grow(slots_.empty() ? 1024 : slots_.size() * 2);
  const std::size_t at = SlotOf(id, hash);
  if (slots_[at].numberPlusOne != 0) return std::nullopt;
  const auto number = static_cast<std::uint32_t>(starts_.size() - 1);
  text_.append(id);
  starts_.push_back(text_.size());
  slots_[at] = SlotFor(id, number);
  return number;
}

std::optional<std::uint32_t> NodeIds::Find(std::string_view id) const {
  if (slots_.empty()) return std::nullopt;
  const Slot& slot = slots_[SlotOf(id)];
  if (slot.numberPlusOne == 0) return std::nullopt;
  return slot.numberPlusOne - 1;
}

}  // namespace velmar
