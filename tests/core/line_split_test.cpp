// Splitting text into lines: "\n" and "\r\n" end a line, a lone "\r" is part of it, and the last line
// needs no line end.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "network/import/text_lines.h"
#include "platform/line_split.h"

namespace velmar {
namespace {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

TEST(LineSplit, LineEndsAndTheLastLine) {
  struct Case {
    std::string_view text;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"\n", {""}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\rb\n", {"a\rb"}},  // a lone carriage return stays in its line
      {"\r\n", {""}},
      {"a\r", {"a\r"}},  // the last line without a line end keeps all it holds
      {"a\n\n", {"a", ""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Lines(c.text), c.lines) << testing::PrintToString(std::string(c.text));
}

TEST(LineSplit, WhereTheNextLineBegins) {
  const std::string_view text = "ab\r\ncd";
  const LineAt first = LineBeginningAt(text, 0);
  EXPECT_EQ(first.text, "ab");
  EXPECT_EQ(first.next, 4u);
  EXPECT_TRUE(first.ended);
  const LineAt last = LineBeginningAt(text, first.next);
  EXPECT_EQ(last.text, "cd");
  EXPECT_EQ(last.next, text.size());
  EXPECT_FALSE(last.ended);
}

// Imported files' lines are numbered, and a carriage return that ends the text goes too.
TEST(LineSplit, NumberedLinesDropACarriageReturnAtTheTextsEnd) {
  std::vector<std::string> seen;
  ForEachNumberedLine("p sp 2 1\r\nc x\r", [&](std::string_view line, std::size_t number) {
    seen.push_back(std::to_string(number) + ":" + std::string(line));
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"1:p sp 2 1", "2:c x"}));
}

}  // namespace
}  // namespace velmar
