#include "network/import/node_ids.h"

#include <functional>

namespace velmar {
namespace {

std::uint64_t HashOf(std::string_view id) {
  return std::hash<std::string_view>{}(id);
}
std::uint64_t Tag(std::uint64_t hash) {
  return hash & 0xffffffff00000000u;
}

}  // namespace

std::size_t NodeIds::SlotOf(std::string_view id, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t held = slots_[slot];
    if (held == 0) return slot;
    if ((held & 0xffffffff00000000u) == Tag(hash) && IdOf(static_cast<std::uint32_t>(held) - 1) == id)
      return slot;
  }
}

void NodeIds::Grow() {
  slots_.assign(slots_.empty() ? 1024 : slots_.size() * 2, 0);
  for (std::uint32_t number = 0; number + 1 < starts_.size(); ++number) {
    const std::uint64_t hash = HashOf(IdOf(number));
    slots_[SlotOf(IdOf(number), hash)] = Tag(hash) | (number + 1);
  }
}

std::optional<std::uint32_t> NodeIds::Add(std::string_view id) {
  if (2 * starts_.size() > slots_.size()) Grow();
  const std::uint64_t hash = HashOf(id);
  const std::size_t slot = SlotOf(id, hash);
  if (slots_[slot] != 0) return std::nullopt;
  const auto number = static_cast<std::uint32_t>(starts_.size() - 1);
  text_.append(id);
  starts_.push_back(text_.size());
  slots_[slot] = Tag(hash) | (number + 1);
  return number;
}

std::optional<std::uint32_t> NodeIds::Find(std::string_view id) const {
  if (slots_.empty()) return std::nullopt;
  const std::uint64_t held = slots_[SlotOf(id, HashOf(id))];
  if (held == 0) return std::nullopt;
  return static_cast<std::uint32_t>(held) - 1;
}

}  // namespace velmar
