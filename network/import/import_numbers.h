// The numbers of the imported formats, read strictly: the whole field is the number, or it is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmar {

// A decimal integer with an optional "-" or "+"; nothing else around it.
std::optional<std::int64_t> ReadWholeNumber(std::string_view text);
// A decimal number ("12", "-3.5", "1e3"), "." its point in every locale; not infinite, not NaN.
std::optional<double> ReadDecimal(std::string_view text);
// A length as an imported network keeps it: whole metres (rounded to the nearest), from 0 to 2^31 - 1.
std::optional<std::int32_t> WholeLength(double length);

// The text of a field for a message: at most 40 bytes of it, quoted.
std::string QuotedField(std::string_view text);

}  // namespace velmar
