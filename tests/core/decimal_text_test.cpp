// A number's text held in place reads as std::to_string writes it, up to the widest values.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "algorithms/decimal_text.h"

namespace velmar {
namespace {

TEST(DecimalText, ReadsAsToStringDoes) {
  for (const std::int64_t value : {std::int64_t{0}, std::int64_t{7}, std::int64_t{-1}, std::int64_t{1000000},
                                   std::int64_t{-2147483648LL}, std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()}) {
    EXPECT_EQ(DecimalText(value).View(), std::to_string(value));
  }
}

}  // namespace
}  // namespace velmar
