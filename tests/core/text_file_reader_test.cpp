// Reading text files: line ends, NUL bytes, lines longer than any buffer, and the errors a user can cause.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_error.h"
#include "platform/text_file_reader.h"
#include "tests/core/window_fixture.h"

namespace velmar::platform {
namespace {

// Writes files into a temporary directory and compares the lines TextFileReader delivers with the
// expected ones, then checks the errors for paths that cannot be opened. ReadAll reuses one string
// for all lines, so its results are right only if ReadLine replaces the old content.
std::vector<std::string> ReadAll(const std::string& path) {
  TextFileReader reader(path);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

TEST(TextFileReader, SplitsAtLineFeedsAndDropsACarriageReturnBeforeThem) {
  velmar::testing::TempDir dir;
  struct Case {
    std::string content;
    std::vector<std::string> lines;
  };
  // A last line needs no line feed, and a final feed adds no empty line. The explicit lengths keep
  // the NUL bytes, at which a plain literal would be cut off.
  const std::vector<Case> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\rb\n", {"a\rb"}},
      {"a\r", {"a\r"}},
      {std::string("x\0y\n\0", 5), {std::string("x\0y", 3), std::string("\0", 1)}},
      {"\xff\xfe\n", {"\xff\xfe"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(dir.Write("f.txt", c.content)), c.lines);
}

TEST(TextFileReader, ReadsLinesAcrossManyBuffers) {
  velmar::testing::TempDir dir;
  const std::string big(1 << 20, 'q');
  std::string content;
  // The digit after the 1,048,576 letters tells the lines apart, so a repeated or swapped one
  // would show.
  for (int i = 0; i < 3; ++i) content += big + std::to_string(i) + "\r\n";
  const auto lines = ReadAll(dir.Write("big.txt", content));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], big + "2");
}

TEST(TextFileReader, ReportsWhyAFileCannotBeOpened) {
  velmar::testing::TempDir dir;
  const std::string missing = (dir.path() / "nope.aaa").string();
  try {
    TextFileReader reader(missing);
    // Reached only if the constructor did not throw.
    FAIL();
  } catch (const FileError& error) {
    EXPECT_EQ(error.kind(), FileErrorKind::NotFound);
    EXPECT_EQ(std::string(error.what()), missing + " was not found.");
  }
  EXPECT_THROW(TextFileReader(dir.path().string()), FileError);
  EXPECT_THROW(TextFileReader(""), FileError);
}

}  // namespace
}  // namespace velmar::platform
