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

}  // namespace

std::int32_t ReadInteger(std::string_view text) {
  return Saturate(ReadWideInteger(text, std::int64_t{1} << 40));
}

std::int32_t KilometresToMiles(std::string_view text) {
  const std::int64_t km = ReadWideInteger(text, std::int64_t{1} << 40);
  return Saturate((5 * km + 4) / 8);  // C++ division truncates toward zero, as the format asks
}

double ReadReal(std::string_view text) {
  // strtod_l in the C locale reads exactly what atof reads (hex, inf, nan, exponents) with a "." decimal
  // point. It needs a terminated text; a NUL inside the field ends the number, like any other stray
  // character.
  const std::string terminated(text);
  return strtod_l(terminated.c_str(), nullptr, CLocale());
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
