/*
 * Checks and converts attribute texts by hand, without allocating or throwing. The two parsers
 * return nothing, and the two tests false, for a form they don't cover. They share no state, so
 * they can be called in any order.
 */
#include "network/import/osm_plain_values.h"

#include <array>

namespace velmar {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::int64_t> PlainOsmId(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  // Any 18 digits fit in 64 bits, so the loop needs no overflow check.
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

std::optional<std::int32_t> PlainOsmCoordinate(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  std::size_t at = 0;
  std::int64_t value = 0;
  while (at < text.size() && IsDigit(text[at])) value = value * 10 + (text[at++] - '0');
  if (at == 0 || at > 3) return std::nullopt;
  // Eight digits after the point count, the eighth only to round the seventh.
  int scale = 8;
  if (at < text.size()) {
    if (text[at] != '.' || at + 1 == text.size() || text.size() - at - 1 > 20) return std::nullopt;
    for (++at; at < text.size(); ++at) {
      if (!IsDigit(text[at])) return std::nullopt;
      if (scale > 0) {
        value = value * 10 + (text[at] - '0');
        --scale;
      }
    }
  }
  // Fewer than eight decimals are filled up with zeros, so the value is in hundred-millionths
  // whatever the text's length.
  for (; scale > 0; --scale) value *= 10;
  // Rounds the size before the sign is put back: "-1.23456785" gives 123456785, then 12345679, and
  // returns -12345679.
  value = (value + 5) / 10;
  // Reached from about 214.7 degrees up: "215" would be 2,150,000,000.
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -value : value);
}

bool IsPlainOsmCount(std::string_view text) {
  if (text.empty() || text.size() > 9) return false;
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

bool IsPlainOsmTimestamp(std::string_view text) {
  static constexpr std::string_view kForm = "dddd-dd-ddTdd:dd:ddZ";
  if (text.size() != kForm.size()) return false;
  for (std::size_t k = 0; k < kForm.size(); ++k) {
    // Must come before number(), which takes its characters to be digits.
    if (kForm[k] == 'd' ? !IsDigit(text[k]) : text[k] != kForm[k]) return false;
  }
  const auto number = [&](std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t k = at; k < at + digits; ++k) value = value * 10 + (text[k] - '0');
    return value;
  };
  // February has 29 days whatever the year, so "2023-02-29" passes.
  static constexpr std::array<int, 12> kMonthDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int month = number(5, 2);
  const int day = number(8, 2);
  return number(0, 4) >= 1900 && month >= 1 && month <= 12 && day >= 1 && day <= kMonthDays[month - 1] &&
         number(11, 2) <= 23 && number(14, 2) <= 59 && number(17, 2) <= 60;
}

}  // namespace velmar
