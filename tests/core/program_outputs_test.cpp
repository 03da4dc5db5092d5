// velmar-cli's files as a shell sees them: a picture or a steps folder that cannot be written whole leaves
// the old files and says why, a size limit included; the path's bytes are kept.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/core/hostile_files.h"
#include "tests/core/network_text.h"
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
ProgramEnd RunProgram(const std::vector<std::string>& args, rlim_t fileSizeLimit = 0,
                      rlim_t addressSpace = 0) {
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
    if (addressSpace != 0) {
      const rlimit limit{addressSpace, addressSpace};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(121);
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

// The lowest address space limit, to within 64 kB, under which the run ends as `ran` says it ran;
// every end tried on the way is given to `tried`.
rlim_t LowestLimit(const std::vector<std::string>& args, const std::function<bool(const ProgramEnd&)>& ran,
                   const std::function<void(const ProgramEnd&)>& tried, rlim_t low, rlim_t high) {
  while (high - low > (rlim_t{64} << 10)) {
    const rlim_t middle = low + (high - low) / 2;
    const ProgramEnd end = RunProgram(args, 0, middle);
    tried(end);
    (ran(end) ? high : low) = middle;
  }
  return high;
}

// Memory running out anywhere in a run, the loading, the command, the steps kept for a lesson, the report,
// ends it with "There is not enough memory to ..." and exit status 3, never an abort: tried at limits
// closing in on the least each run needs.
TEST(ProgramOutputs, MemoryRunningOutIsAMessageAndExitThreeWhereverItHappens) {
  if (kAddressSanitizer) GTEST_SKIP() << "an address space limit cannot work under AddressSanitizer";
  TempDir dir;
  const std::string chain = dir.Write("chain.aaa", ChainMileage(5000));
  const std::string lesson = (dir.path() / "chain.html").string();
  // Below what starting the program needs, the system's loader fails before any of its code runs.
  const rlim_t start = LowestLimit(
      {"--help"}, [](const ProgramEnd& end) { return end.status == 0; }, [](const ProgramEnd&) {}, 0,
      rlim_t{1} << 30);
  std::set<std::string> said;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--format", "json", chain, "list-all"},
           {"--lesson", lesson, "--start", "C000000", chain, "bfs"},
           {"--trace", "--start", "C000000", chain, "dfs-pre"},
       }) {
    SCOPED_TRACE(args[args.size() - 1] + " " + args[0]);
    LowestLimit(
        args, [](const ProgramEnd& end) { return end.status == 0; },
        [&](const ProgramEnd& end) {
          if (end.status == 0) return;
          EXPECT_EQ(end.status, 3) << end.err;
          const std::size_t at = end.err.find("There is not enough memory to ");
          EXPECT_NE(at, std::string::npos) << end.err;
          if (at != std::string::npos) said.insert(end.err.substr(at, end.err.find(' ', at + 30) - at));
        },
        start, rlim_t{1} << 30);
  }
  // Not only the loading ran out.
  EXPECT_GT(said.size(), 1u) << *said.begin();
}

}  // namespace
}  // namespace velmar::testing
