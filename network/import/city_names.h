// The names of an imported network's cities: usable as keys, distinct, and none beginning another.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmar {

// A name as the pickers and the lookup can use it: blanks, tabs and other control characters become
// underscores (a key ends at its first blank), and "[" "]" become "(" ")" so that they mark only the
// suffixes below.
std::string CleanCityName(std::string_view name);

// Makes every name distinct and no name a proper beginning of another, so that a key names one city: each
// name that equals or begins another gets "[tag]" appended, its tag being tags[i] (unique per city), or the
// city's number when tags is empty. The names must be clean (no "[" in them): then a name without a suffix
// begins no other name, since it began none before and contains no "[", and two suffixed names differ at
// their tags, which "]" closes.
void MakeNamesDistinct(std::vector<std::string>& names, const std::vector<std::int64_t>& tags = {});

// Whether no name equals or begins another.
bool NamesPrefixFree(const std::vector<std::string>& names);

}  // namespace velmar
