#include "platform/sorted_entries.h"

#include <algorithm>

namespace velmar::platform {
namespace {

unsigned char Fold(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

bool LessCaseBlind(std::string_view a, std::string_view b) {
  return CompareCaseBlind(a, b) < 0;
}

}  // namespace

int CompareCaseBlind(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = Fold(a[i]);
    const unsigned char y = Fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::size_t SortedEntryPosition(const std::vector<std::string>& entries, std::string_view entry) {
  const auto it =
      std::upper_bound(entries.begin(), entries.end(), entry,
                       [](std::string_view e, const std::string& x) { return LessCaseBlind(e, x); });
  return static_cast<std::size_t>(it - entries.begin());
}

void MergeSortedEntries(std::vector<std::string>& entries, const std::vector<std::string>& added) {
  const std::size_t oldSize = entries.size();
  entries.insert(entries.end(), added.begin(), added.end());
  // Stable: an added entry goes after the equal entries already there and after the equal ones added before
  // it.
  std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(oldSize), entries.end(),
                   [](const std::string& a, const std::string& b) { return LessCaseBlind(a, b); });
  std::inplace_merge(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(oldSize), entries.end(),
                     [](const std::string& a, const std::string& b) { return LessCaseBlind(a, b); });
}

int FindEntryByPrefix(const std::vector<std::string>& entries, std::string_view text) {
  // The entries are in case-blind order, so those beginning with the text stand together, from the first
  // entry that does not sort before the text.
  const auto it =
      std::lower_bound(entries.begin(), entries.end(), text,
                       [](const std::string& e, std::string_view x) { return LessCaseBlind(e, x); });
  if (it == entries.end()) return -1;
  const std::string_view entry = *it;
  if (entry.size() < text.size() || CompareCaseBlind(entry.substr(0, text.size()), text) != 0) return -1;
  return static_cast<int>(it - entries.begin());
}

int FindEntryByPrefix(std::size_t count, const std::function<std::string(std::size_t)>& entryAt,
                      std::string_view text) {
  std::size_t lo = 0;
  std::size_t hi = count;
  while (lo < hi) {  // the first entry that does not sort before the text
    const std::size_t mid = lo + (hi - lo) / 2;
    if (LessCaseBlind(entryAt(mid), text)) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo == count) return -1;
  const std::string entry = entryAt(lo);
  if (entry.size() < text.size() ||
      CompareCaseBlind(std::string_view(entry).substr(0, text.size()), text) != 0)
    return -1;
  return static_cast<int>(lo);
}

}  // namespace velmar::platform
