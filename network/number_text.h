// Reading the numbers of the mileage and coordinates files, and printing coordinates, the same in every
// locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmar {

// As atoi reads: leading white space, an optional sign, the digits up to the first other character; 0 when
// there are none. A value beyond the 32-bit range saturates instead of overflowing.
std::int32_t ReadInteger(std::string_view text);

// A length written after "*" is in kilometres: (5 n + 4) / 8 miles, truncated toward zero, computed wide and
// then saturated to the 32-bit range.
std::int32_t KilometresToMiles(std::string_view text);

// As atof reads, with "." as the decimal point whatever the user's locale.
double ReadReal(std::string_view text);

// printf's "%.Nf" with N decimals, with "." as the decimal point whatever the user's locale.
std::string FormatFixed(double value, int decimals);
// printf's "%3.2f", likewise.
std::string FormatFixed2(double value);

}  // namespace velmar
