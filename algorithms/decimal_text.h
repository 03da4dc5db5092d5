// A whole number's decimal text held in place, for a cell or a pause that takes a view of it: no new string
// a step.
#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

namespace velmar {

class DecimalText {
 public:
  // The digits std::to_string gives.
  explicit DecimalText(std::int64_t value)
      : end_(std::to_chars(digits_, digits_ + sizeof digits_, value).ptr) {}
  DecimalText(const DecimalText&) = delete;
  DecimalText& operator=(const DecimalText&) = delete;

  std::string_view View() const { return {digits_, static_cast<std::size_t>(end_ - digits_)}; }

 private:
  // Room for the longest: a sign and every digit of the lowest value.
  char digits_[std::numeric_limits<std::int64_t>::digits10 + 2];
  char* end_;
};

}  // namespace velmar
