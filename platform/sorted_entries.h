// The order of a sorted picker: case-blind alphabetical, byte by byte.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmar::platform {

// Compares with ASCII letters folded to lower case; other bytes by their value.
int CompareCaseBlind(std::string_view a, std::string_view b);

// Where a new entry goes: after every entry that does not sort after it, so equal entries keep their order.
std::size_t SortedEntryPosition(const std::vector<std::string>& entries, std::string_view entry);

// The list that adding each new entry at its sorted position would give, in one sort.
void MergeSortedEntries(std::vector<std::string>& entries, const std::vector<std::string>& added);

// The first entry that begins with the text, compared without regard to case; -1 when none does. The entries
// must be in the order above.
int FindEntryByPrefix(const std::vector<std::string>& entries, std::string_view text);
// The same over `count` entries given by their index.
int FindEntryByPrefix(std::size_t count, const std::function<std::string(std::size_t)>& entryAt,
                      std::string_view text);

}  // namespace velmar::platform
