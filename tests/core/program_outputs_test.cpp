// velmar-cli's files as a shell sees them: a picture or a steps folder that cannot be written whole leaves
// the old files and says why, a size limit included; the path's bytes are kept.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/core/window_fixture.h"

namespace velmar::testing {
namespace {

namespace fs = std::filesystem;

struct ProgramEnd {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string err;
};

// Runs velmar-cli with its output to /dev/null and, when fileSizeLimit is not 0, that limit on the size of
// the files it writes; the signal a write past the limit raises keeps its default action, ending a program
// that does not turn it into an error.
ProgramEnd RunProgram(const std::vector<std::string>& args, rlim_t fileSizeLimit = 0) {
  TempDir scratch;
  const std::string errPath = (scratch.path() / "err").string();
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    std::vector<std::string> all = {VELMAR_CLI};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (std::freopen("/dev/null", "w", stdout) == nullptr ||
        std::freopen(errPath.c_str(), "w", stderr) == nullptr)
      ::_exit(120);
    if (fileSizeLimit != 0) {
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(121);
    }
    ::signal(SIGXFSZ, SIG_DFL);
    ::execv(VELMAR_CLI, argv.data());
    ::_exit(122);
  }
  int raw = 0;
  ::waitpid(child, &raw, 0);
  ProgramEnd end;
  end.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  end.err = ReadAll(errPath);
  return end;
}

std::string Sample(const char* name) {
  return std::string(VELMAR_TEST_DATA) + "/" + name;
}

TEST(ProgramOutputs, APictureOnAFullDeviceOrPastTheSizeLimitIsAFileErrorThatKeepsTheOldFile) {
  TempDir dir;
  const std::string old = dir.Write("u.png", "the old picture");
  const ProgramEnd full = RunProgram({"--map", "/dev/full", Sample("short.aaa"), "kruskal"});
  EXPECT_EQ(full.status, 3);
  EXPECT_NE(full.err.find("Disk full while accessing /dev/full."), std::string::npos) << full.err;

  const ProgramEnd limited = RunProgram({"--map", old, Sample("usa.aaa"), "kruskal"}, 4096);
  ASSERT_NE(limited.status, 121) << "the file size limit cannot be lowered here";
  EXPECT_EQ(limited.status, 3) << limited.err;
  EXPECT_NE(limited.err.find("File too large while accessing " + old + "."), std::string::npos)
      << limited.err;
  EXPECT_EQ(ReadAll(old), "the old picture");
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"u.png"}));

  const ProgramEnd written = RunProgram({"--map", old, Sample("usa.aaa"), "kruskal"});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(ReadAll(old).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

// A steps folder that fills up midway keeps no half-written picture, and no page of the earlier run that
// would show the new pictures as its own; the next run takes the folder back as its own.
TEST(ProgramOutputs, AStepsFolderThatFillsUpKeepsNoPartialFileNorTheEarlierPage) {
  TempDir dir;
  const std::string folder = (dir.path() / "steps").string();
  const std::vector<std::string> run = {"--steps", folder, "--start", "Boston", Sample("short.aaa"), "bfs"};
  ASSERT_EQ(RunProgram(run).status, 0);
  const std::set<std::string> whole = Entries(folder);
  ASSERT_TRUE(whole.count("index.html") == 1 && whole.count(".velmar-steps") == 1);

  // Room for the tables (a few hundred bytes) but not for a picture.
  const ProgramEnd limited = RunProgram(run, 2048);
  EXPECT_EQ(limited.status, 3) << limited.err;
  EXPECT_NE(limited.err.find("File too large while accessing " + folder + "/step-0001.png."),
            std::string::npos)
      << limited.err;
  std::set<std::string> left = Entries(folder);
  EXPECT_EQ(left.count("index.html"), 0u);
  left.insert("index.html");
  EXPECT_EQ(left, whole);  // the earlier run's pictures, each whole, and no temporary file

  const ProgramEnd again = RunProgram(run);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(Entries(folder), whole);
}

TEST(ProgramOutputs, APathThatIsNotUtf8IsWrittenUnderItsOwnBytes) {
  TempDir dir;
  const std::string path = (dir.path() / "map-\xff\xfe.png").string();
  const ProgramEnd end = RunProgram({"--map", path, Sample("short.aaa"), "bfs"});
  EXPECT_EQ(end.status, 0) << end.err;
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"map-\xff\xfe.png"}));
}

}  // namespace
}  // namespace velmar::testing
