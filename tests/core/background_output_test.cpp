// Rows written into a regular file a block at a time on a thread of their own: the same bytes in the same
// order whatever the pieces and the block size, and a write that fails makes the stream fail.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/background_output.h"
#include "tests/core/window_fixture.h"

namespace velmar::cli {
namespace {

TEST(BackgroundOutput, TheFileHoldsWhatWasWrittenInOrder) {
  velmar::testing::TempDir dir;
  // Pieces smaller than a block, as large as one, and spanning several; single characters in between.
  std::string text;
  for (int row = 0; row < 600; ++row) text += std::to_string(row) + "\tC" + std::to_string(row * 7) + "\n";
  const std::string wide(2000, 'w');
  for (const std::size_t block : {std::size_t{3}, std::size_t{64}, std::size_t{4096}, std::size_t{1} << 20}) {
    SCOPED_TRACE("block " + std::to_string(block));
    const std::string path = (dir.path() / ("out" + std::to_string(block))).string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    std::string want;
    {
      BackgroundOutput buffer(fd, block);
      std::ostream out(&buffer);
      out << "#columns\tCity\n";
      want += "#columns\tCity\n";
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      want += text;
      out.put('x');
      out << wide << '\n';
      want += "x" + wide + "\n";
      out.flush();
      EXPECT_TRUE(out.good());
      EXPECT_EQ(velmar::testing::ReadAll(path), want) << "a flush writes every byte";
      out << "after the flush";
      want += "after the flush";
    }  // the rest is written as the buffer goes
    ::close(fd);
    EXPECT_EQ(velmar::testing::ReadAll(path), want);
  }
}

TEST(BackgroundOutput, AFailedWriteFailsTheStream) {
  velmar::testing::TempDir dir;
  const std::string path = (dir.path() / "read-only").string();
  { std::ofstream(path) << "kept"; }
  const int fd = ::open(path.c_str(), O_RDONLY);  // every write fails
  ASSERT_GE(fd, 0);
  {
    BackgroundOutput buffer(fd, 16);
    std::ostream out(&buffer);
    for (int row = 0; row < 100 && out; ++row) out << "row " << row << '\n';
    out.flush();
    EXPECT_FALSE(out.good()) << "the failure reaches the stream, at the flush at the latest";
    EXPECT_EQ(buffer.Error(), EBADF);
    out.clear();
    out << "more";
    out.flush();
    EXPECT_FALSE(out.good()) << "once failed, the rest is refused";
  }
  ::close(fd);
  EXPECT_EQ(velmar::testing::ReadAll(path), "kept");
}

// Only a regular file that is not also the other stream's takes blocks: a pipe's or terminal's reader waits
// for each row, and rows and messages sent into one file must stay in their order.
TEST(BackgroundOutput, OnlyARegularFileOfItsOwnTakesBlocks) {
  velmar::testing::TempDir dir;
  const std::string path = (dir.path() / "rows").string();
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int other = ::open((dir.path() / "messages").string().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int again = ::open(path.c_str(), O_WRONLY);
  const int device = ::open("/dev/null", O_WRONLY);
  int pipeEnds[2] = {-1, -1};
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ASSERT_TRUE(file >= 0 && other >= 0 && again >= 0 && device >= 0);
  struct Case {
    const char* what;
    int fd;
    int otherFd;
    bool takes;
  };
  for (const Case& c : std::vector<Case>{{"a file of its own", file, other, true},
                                         {"a file beside a pipe", file, pipeEnds[1], true},
                                         {"the other stream's file too", file, again, false},
                                         {"the same descriptor as the other", file, file, false},
                                         {"a device", device, other, false},
                                         {"a pipe", pipeEnds[1], other, false}}) {
    EXPECT_EQ(TakesBackgroundOutput(c.fd, c.otherFd), c.takes) << c.what;
  }
  for (const int fd : {file, other, again, device, pipeEnds[0], pipeEnds[1]}) ::close(fd);
}

}  // namespace
}  // namespace velmar::cli
