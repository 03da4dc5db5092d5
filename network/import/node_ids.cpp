#include "network/import/node_ids.h"

#include <functional>

namespace velmar {

std::size_t NodeIds::SlotOf(std::string_view id) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = std::hash<std::string_view>{}(id)&mask;; slot = (slot + 1) & mask) {
    if (slots_[slot] == 0 || IdOf(slots_[slot] - 1) == id) return slot;
  }
}

void NodeIds::Grow() {
  slots_.assign(slots_.empty() ? 1024 : slots_.size() * 2, 0);
  for (std::uint32_t entry = 0; entry < cities_.size(); ++entry) slots_[SlotOf(IdOf(entry))] = entry + 1;
}

bool NodeIds::Add(std::string_view id, std::uint32_t city) {
  if (2 * (cities_.size() + 1) > slots_.size()) Grow();
  const std::size_t slot = SlotOf(id);
  if (slots_[slot] != 0) return false;
  text_.append(id);
  starts_.push_back(text_.size());
  cities_.push_back(city);
  slots_[slot] = static_cast<std::uint32_t>(cities_.size());
  return true;
}

std::optional<std::uint32_t> NodeIds::Find(std::string_view id) const {
  if (slots_.empty()) return std::nullopt;
  const std::uint32_t entry = slots_[SlotOf(id)];
  if (entry == 0) return std::nullopt;
  return cities_[entry - 1];
}

}  // namespace velmar
