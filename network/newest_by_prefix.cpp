#include "network/newest_by_prefix.h"

#include <algorithm>

namespace velmar {

NewestByPrefix::NewestByPrefix(std::vector<std::uint32_t> numbers, std::uint32_t limit,
                               const std::function<std::string_view(std::uint32_t)>& name,
                               const std::function<void()>& check)
    : sorted_(std::move(numbers)), rank_(limit, kNone), size_(sorted_.size()) {
  std::size_t steps = 0;
  const auto step = [&] {
    if (check && ++steps % (1 << 14) == 0) check();
  };
  // The numbers are plain values: a stop thrown from the comparison leaves nothing half made.
  std::sort(sorted_.begin(), sorted_.end(), [&](std::uint32_t a, std::uint32_t b) {
    step();
    return name(a) < name(b);
  });
  end_.assign(size_, static_cast<std::uint32_t>(size_));
  // A chain of places, each name beginning the next; a place leaves it when a name it does not begin comes.
  std::vector<std::uint32_t> chain;
  for (std::uint32_t place = 0; place < size_; ++place) {
    step();
    rank_[sorted_[place]] = place;
    const std::string_view text = name(sorted_[place]);
    while (!chain.empty() && !text.starts_with(name(sorted_[chain.back()]))) {
      end_[chain.back()] = place;
      chain.pop_back();
    }
    chain.push_back(place);
  }
  touched_.assign(size_, 0);
  tree_.assign(2 * size_, kNone);
}

std::uint32_t NewestByPrefix::Later(std::uint32_t a, std::uint32_t b) const {
  if (a == kNone) return b;
  if (b == kNone) return a;
  return touched_[a] > touched_[b] ? a : b;
}

void NewestByPrefix::Touch(std::uint32_t number) {
  const std::uint32_t place = rank_[number];
  touched_[place] = ++clock_;
  // The touch is the latest of all, so it is every enclosing range's latest too.
  for (std::size_t node = place + size_; node >= 1; node /= 2) tree_[node] = place;
}

std::uint32_t NewestByPrefix::Newest(std::uint32_t number) const {
  std::uint32_t best = kNone;
  for (std::size_t low = rank_[number] + size_, high = end_[rank_[number]] + size_; low < high;
       low /= 2, high /= 2) {
    if (low & 1) best = Later(best, tree_[low++]);
    if (high & 1) best = Later(best, tree_[--high]);
  }
  return best == kNone ? kNone : sorted_[best];
}

bool NewestByPrefix::IsNewest(std::uint32_t number) const {
  return clock_ != 0 && touched_[rank_[number]] == clock_;
}

}  // namespace velmar
