/*
 * Makes city names usable as keys in two steps: CleanCityName rewrites bytes that would break a
 * key, then MakeNamesDistinct, which relies on that cleaning, tags the names that clash.
 * NamesPrefixFree checks the property the second step establishes. Both of the latter sort first,
 * so that comparing neighbours is enough.
 */
#include "network/import/city_names.h"

#include <algorithm>
#include <numeric>

#include "network/parallel_for.h"

namespace velmar {

std::string CleanCityName(std::string_view name) {
  std::string clean(name);
  for (char& c : clean) {
    const auto byte = static_cast<unsigned char>(c);
    // Compared unsigned: where char is signed, the bytes of a UTF-8 letter are negative and would
    // all turn into underscores.
    if (byte <= ' ' || byte == 0x7f) {
      c = '_';
    } else if (c == '[') {
      c = '(';
    } else if (c == ']') {
      c = ')';
    }
  }
  return clean;
}

void MakeNamesDistinct(std::vector<std::string>& names, const std::vector<std::int64_t>& tags) {
  std::vector<std::uint32_t> order(names.size());
  std::iota(order.begin(), order.end(), 0u);
  ParallelSort(order, [&names](std::uint32_t a, std::uint32_t b) {
    const int c = names[a].compare(names[b]);
    return c < 0 || (c == 0 && a < b);
  });
  // Sorted, a name that begins another is followed at once by a name it begins (or equals).
  std::vector<std::uint8_t> suffixed(names.size(), 0);
  for (std::size_t k = 0; k + 1 < order.size(); ++k) {
    const std::string& name = names[order[k]];
    const std::string& next = names[order[k + 1]];
    if (next.starts_with(name)) {
      suffixed[order[k]] = 1;
      // Equal names are both tagged: of "Ulm", "Ulm", "Ulmen" the first two get a suffix and
      // "Ulmen" stays.
      if (next.size() == name.size()) suffixed[order[k + 1]] = 1;
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!suffixed[i]) continue;
    names[i] += '[';
    names[i] += std::to_string(tags.empty() ? static_cast<std::int64_t>(i) : tags[i]);
    names[i] += ']';
  }
}

bool NamesPrefixFree(const std::vector<std::string>& names) {
  std::vector<std::string_view> sorted(names.begin(), names.end());
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t k = 0; k + 1 < sorted.size(); ++k) {
    if (sorted[k + 1].starts_with(sorted[k])) return false;
  }
  return true;
}

}  // namespace velmar
