/*
 * Parses number fields with std::from_chars, which ignores the locale, and answers with nothing
 * rather than a partial value. WholeLength then brings a parsed decimal into the range a road
 * length can have.
 */
#include "network/import/import_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace velmar {

std::optional<std::int64_t> ReadWholeNumber(std::string_view text) {
  // from_chars does not accept a leading "+", so it is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping early is a refusal: "12km" parses as 12 but ends before the "k". A value beyond 64
  // bits comes back as an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ReadDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Most lengths are whole numbers: read as such they are the same double, read several times faster.
  if (!text.empty() && text.size() <= 15) {
    // Fifteen digits stay below 2^53, so the conversion to double is exact. "12.5" stops at the
    // point and goes on to from_chars.
    std::uint64_t whole = 0;
    std::size_t k = 0;
    while (k < text.size() && text[k] >= '0' && text[k] <= '9') whole = whole * 10 + (text[k++] - '0');
    if (k == text.size()) return static_cast<double>(whole);
  }
  double value = 0.0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<std::int32_t> WholeLength(double length) {
  const double rounded = std::round(length);
  // Written as a negation so that NaN is refused as well. The test is on the rounded value: -0.4
  // passes as 0, and 2147483647.5 is refused.
  if (!(rounded >= 0.0) || rounded > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

std::string QuotedField(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string quoted(1, '"');
  quoted.append(text.substr(0, kShown));
  quoted.append(text.size() > kShown ? "...\"" : "\"");
  return quoted;
}

}  // namespace velmar
