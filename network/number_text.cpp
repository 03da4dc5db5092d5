#include "network/number_text.h"

#include <locale.h>

#include <charconv>
#include <cstdlib>
#include <limits>

namespace velmar {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}

// Reads the leading integer saturated to +-limit, so that later arithmetic on it cannot overflow.
std::int64_t ReadWideInteger(std::string_view text, std::int64_t limit) {
  text = SkipBlanks(text);
  bool negative = false;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > limit) value = limit;  // once at the limit it stays there: limit*10 fits in 64 bits
  }
  return negative ? -value : value;
}

std::int32_t Saturate(std::int64_t value) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value < lo ? lo : value > hi ? hi : value);
}

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}

double ReadRealSlowly(std::string_view text) {
  // strtod_l in the C locale reads exactly what atof reads (hex, inf, nan, exponents) with a "." decimal
  // point. It needs a terminated text; a NUL inside the field ends the number, like any other stray
  // character.
  const std::string terminated(text);
  return strtod_l(terminated.c_str(), nullptr, CLocale());
}

// A plain decimal number: an optional sign and digits with at most one point among them, followed by nothing
// that could continue a number (an exponent, hex digits, "inf"); such a text from_chars reads as atof does.
bool IsPlainDecimal(std::string_view text, std::size_t& length) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) return false;  // left to strtod
  if (i < text.size() && ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z')))
    return false;  // hex digits, "inf", "nan" and such: strtod decides
  length = i;
  return true;
}

}  // namespace

std::int32_t ReadInteger(std::string_view text) {
  return Saturate(ReadWideInteger(text, std::int64_t{1} << 40));
}

std::int32_t KilometresToMiles(std::string_view text) {
  const std::int64_t km = ReadWideInteger(text, std::int64_t{1} << 40);
  return Saturate((5 * km + 4) / 8);  // C++ division truncates toward zero, as the format asks
}

double ReadReal(std::string_view text) {
  // Most coordinates are plain decimals: from_chars rounds them exactly as strtod does, without a copy.
  std::size_t length = 0;
  if (IsPlainDecimal(text, length)) {
    const char* first = text.data();
    const char* last = first + length;
    bool negative = false;
    if (*first == '+' || *first == '-') negative = *first++ == '-';
    double value = 0;
    const auto result = std::from_chars(first, last, value, std::chars_format::fixed);
    if (result.ec == std::errc() && result.ptr == last) return negative ? -value : value;
  }
  return ReadRealSlowly(text);
}

std::string FormatFixed(double value, int decimals) {
  char buffer[400];  // the widest double in fixed notation with a few decimals needs about 330 characters
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

std::string FormatFixed2(double value) {
  std::string text = FormatFixed(value, 2);
  if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
  return text;
}

}  // namespace velmar
