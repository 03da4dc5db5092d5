// The batch runner: options, exit statuses, the printed table and trace, and the network dump.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_runner.h"
#include "tests/core/file_size_limit.h"
#include "tests/core/hostile_files.h"
#include "tests/core/network_text.h"
#include "tests/core/window_fixture.h"

namespace velmar::cli {
namespace {

// Checks what a user of the command line sees: exit status, standard output and standard error,
// compared as exact text where the wording matters. Most tests go through RunWith, which calls
// RunBatch in this process and captures both streams. Where the real standard output has to be
// closed, full or a regular file, RunProgramWithOutput starts velmar-cli as a process and its
// messages are read back from a file. Tests that write files do so in a TempDir of their own, so
// they share nothing and can run in any order.
struct BatchRun {
  int status;
  std::string out;
  std::string err;
};

// Passes no map writer. The --map case in AnOutputOntoAnInputIsRefused must therefore be refused
// with kExitFileError even without one.
BatchRun RunWith(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunBatch(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(BatchRunner, UsageErrorsExitWithTwo) {
  // The test creates no file.aaa. A run that got as far as opening a missing file would end in
  // kExitFileError, so kExitUsage shows that the arguments are judged first. 99999999999 is there
  // because it does not fit in 32 bits: it has to be refused, not wrapped round to some smaller
  // side.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"file.aaa"},
      {"file.aaa", "nonsense"},
      {"file.aaa", "city-list"},
      {"file.aaa", "bfs", "extra"},
      {"--start"},
      {"--bogus", "file.aaa", "bfs"},
      // A picture size must be two whole numbers from 1 to the largest side.
      {"--size", "file.aaa", "bfs"},
      {"--size", "656", "file.aaa", "bfs"},
      {"--size", "0x567", "file.aaa", "bfs"},
      {"--size", "656x", "file.aaa", "bfs"},
      {"--size", "-5x100", "file.aaa", "bfs"},
      {"--size", "656x567x2", "file.aaa", "bfs"},
      {"--size", "8193x100", "file.aaa", "bfs"},
      {"--size", "99999999999x1", "file.aaa", "bfs"},
      {"--size", " 656x567", "file.aaa", "bfs"},
  };
  for (const auto& args : bad) {
    const BatchRun run = RunWith(args);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_NE(run.err.find("Usage: velmar-cli"), std::string::npos);
    EXPECT_TRUE(run.out.empty());
  }
  // Help that was asked for is a successful run and goes to the output, whereas the same kind of
  // text after a mistake goes to the error stream and leaves the output empty.
  const BatchRun help = RunWith({"--help"});
  EXPECT_EQ(help.status, kExitRan);
  for (const char* command :
       {"network", "list-all", "list-from", "dfs-pre", "dfs-post", "bfs", "kruskal", "prim", "dijkstra",
        "topo", "articulation", "city-list", "--trace", "--map", "--size", "--start", "--dest"}) {
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
  }
}

// network is the batch runner's own: it takes no argument, no other format, no steps, and no chain.
TEST(BatchRunner, TheNetworkListingIsRefusedWhereItHasNoPlace) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"file.aaa", "network", "extra"}, "network takes no argument"},
      {{"--format", "csv", "file.aaa", "network"}, "network is printed as tsv only"},
      {{"--steps", "steps", "file.aaa", "network"}, "network has no steps to show"},
      {{"--lesson", "l.html", "file.aaa", "network"}, "network has no steps to show"},
      {{"file.aaa", "bfs+network"}, "network cannot be chained"},
      {{"file.aaa", "network+bfs"}, "network cannot be chained"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const BatchRun run = RunWith(c.args);
    EXPECT_EQ(run.status, kExitUsage);
    // rfind with position 0 matches at the start of the text or not at all. The message must come
    // first and end at its line end; what follows it is left open.
    EXPECT_EQ(run.err.rfind("velmar-cli: " + c.error + "\n", 0), 0u) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

TEST(BatchRunner, MissingFileExitsWithThreeAndTheErrorText) {
  velmar::testing::TempDir dir;
  const std::string missing = (dir.path() / "none.aaa").string();
  const BatchRun run = RunWith({missing, "list-all"});
  EXPECT_EQ(run.status, kExitFileError);
  // The path is printed as it was given and, unlike the usage errors and warnings, without
  // "velmar-cli: " in front.
  EXPECT_EQ(run.err, missing + " was not found.\n");
  EXPECT_TRUE(run.out.empty());
}

TEST(BatchRunner, PrintsTheNetworkInListOrder) {
  velmar::testing::TempDir dir;
  // No argument names this file: it is found beside n.aaa by its stem, so it must exist before the
  // run. The numbers count hundred-thousandths, so 4265000 prints as 42.65000. B and C have no
  // line here and print as zeros.
  dir.Write("n.lat", "A 4265000 -7376000\n");
  const BatchRun run = RunWith({dir.Write("n.aaa", "A B 5\nB C 3\n"), "network"});
  EXPECT_EQ(run.status, kExitRan);
  // A city goes to the head of the list when a line names it: "A B 5" gives B, A, and "B C 3" then
  // gives C, B, A. Each road is printed under both its ends, forward under the city its line names
  // first. Under B the road of length 3 comes before the one of length 5, though it was read
  // later.
  EXPECT_EQ(run.out,
            "#city\tC\t0.00000\t0.00000\n"
            "#road\tC\tB\t3\tbackward\n"
            "#city\tB\t0.00000\t0.00000\n"
            "#road\tB\tC\t3\tforward\n"
            "#road\tB\tA\t5\tbackward\n"
            "#city\tA\t42.65000\t-73.76000\n"
            "#road\tA\tB\t5\tforward\n");
}

TEST(BatchRunner, UnknownStartCityExitsWithOne) {
  velmar::testing::TempDir dir;
  const std::string file = dir.Write("n.aaa", "A B 5\n");
  const BatchRun quiet = RunWith({"--start", "Nowhere", file, "list-from"});
  EXPECT_EQ(quiet.status, kExitNoSuchCity);
  EXPECT_EQ(quiet.err, "NO SUCH NODE IN LIST OF CITIES\n");
  EXPECT_EQ(quiet.out, "#columns\n");
  // With --trace the message becomes a line of the output, ahead of #columns, and standard error
  // stays empty. The exit status is the same either way.
  const BatchRun traced = RunWith({"--trace", "--start", "Nowhere", file, "list-from"});
  EXPECT_EQ(traced.status, kExitNoSuchCity);
  EXPECT_EQ(traced.out, "#message\tNO SUCH NODE IN LIST OF CITIES\n#columns\n");
  EXPECT_TRUE(traced.err.empty());
}

// An output that names a file the network is read from, by its name or through a link, is refused and the
// file kept.
TEST(BatchRunner, AnOutputOntoAnInputIsRefused) {
  velmar::testing::TempDir dir;
  const std::string mileage = dir.Write("n.aaa", "A B 5\n");
  const std::string coordinates = dir.Write("n.lat", "A 4265000 -7376000\n");
  // The target is relative, so it resolves from the link's own folder and leads to the mileage
  // file. The refusal must still name the link, as the user typed it.
  std::filesystem::create_symlink("n.aaa", dir.path() / "link.html");
  const std::string link = (dir.path() / "link.html").string();
  const struct {
    std::vector<std::string> args;
    std::string refused;
  } cases[] = {
      {{"--lesson", mileage, mileage, "bfs"}, mileage},
      {{"--lesson", link, mileage, "bfs"}, link},
      {{"--quiz", mileage, mileage, "bfs"}, mileage},
      {{"--map", coordinates, mileage, "bfs"}, coordinates},
      {{mileage, "city-list", coordinates}, coordinates},
  };
  for (const auto& c : cases) {
    const BatchRun run = RunWith(c.args);
    EXPECT_EQ(run.status, kExitFileError) << c.refused;
    EXPECT_NE(run.err.find(c.refused + " is a file the network was read from; it is not written over."),
              std::string::npos)
        << run.err;
  }
  // Read after all the runs, so one that emptied a file before refusing it is caught here, the run
  // through the link included.
  EXPECT_EQ(velmar::testing::ReadAll(mileage), "A B 5\n");
  EXPECT_EQ(velmar::testing::ReadAll(coordinates), "A 4265000 -7376000\n");
}

// What the window would only show in passing is a warning on stderr; the run still succeeds.
TEST(BatchRunner, WarnsOfAnUnreadableCoordinatesFileAndADestinationThatNamesNoCity) {
  velmar::testing::TempDir dir;
  const std::string file = dir.Write("n.aaa", "Albany Boston 5\nBoston Chicago 3\n");
  // A folder in the file's place cannot be read as a file whatever rights the tests run with,
  // which taking away read permission would not ensure for root.
  std::filesystem::create_directory(dir.path() / "n.lat");
  const BatchRun unplaced = RunWith({file, "network"});
  EXPECT_EQ(unplaced.status, kExitRan);
  EXPECT_EQ(unplaced.err, "velmar-cli: warning: " + (dir.path() / "n.lat").string() +
                              " is a folder, not a file. The cities have no coordinates.\n");
  // Left in place, the folder would add its warning to the runs below, whose error text is
  // compared whole.
  std::filesystem::remove(dir.path() / "n.lat");

  // "Bos" gives no warning because the beginning of a name is enough to find Boston.
  const struct {
    const char* destination;
    std::string err;
  } cases[] = {
      {"Nowhere", "velmar-cli: warning: no city named Nowhere; listing all cities\n"},
      {"Bos", ""},
      {"all cities", ""},
  };
  // The run to compare with: a destination that names no city must print exactly what "all cities"
  // prints.
  const BatchRun all = RunWith({"--start", "Albany", "--dest", "all cities", file, "dijkstra"});
  for (const auto& c : cases) {
    const BatchRun run = RunWith({"--start", "Albany", "--dest", c.destination, file, "dijkstra"});
    EXPECT_EQ(run.status, kExitRan) << c.destination;
    EXPECT_EQ(run.err, c.err) << c.destination;
    if (!c.err.empty()) {
      EXPECT_EQ(run.out, all.out);
    }
  }
  // Only a command that reads the destination warns of it.
  EXPECT_EQ(RunWith({"--dest", "Nowhere", file, "bfs"}).err, "");
}

TEST(BatchRunner, SampleMapRunsEveryCommand) {
  const std::string shortMap = std::string(VELMAR_TEST_DATA) + "/short.aaa";
  for (const char* command : {"list-all", "list-from", "dfs-pre", "dfs-post", "bfs", "kruskal", "prim",
                              "dijkstra", "topo", "articulation"}) {
    const BatchRun run = RunWith({"--trace", shortMap, command});
    EXPECT_EQ(run.status, kExitRan) << command << ": " << run.err;
    // Which line comes first depends on the command, a step of the trace or #columns, so just the
    // leading # is checked.
    EXPECT_EQ(run.out.rfind("#", 0), 0u) << command;
  }
}

// Runs velmar-cli with its standard output opened on outputPath, or closed when outputPath is empty; its
// standard error goes to errPath.
int RunProgramWithOutput(const std::vector<std::string>& args, const std::string& outputPath,
                         const std::string& errPath) {
  std::vector<std::string> all = {VELMAR_CLI};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of all, so all must not grow or change from here until the
  // program has been started.
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outputPath.empty()) {
    posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
  } else {
    // Without O_CREAT or O_TRUNC: a regular file must exist beforehand, and the caller empties it
    // if it holds older rows.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY, 0);
  }
  // Emptied at each start, so errPath holds the messages of the latest run alone.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, VELMAR_CLI, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // -1 cannot be mistaken for an exit status, which lies between 0 and 255.
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  // A program ended by a signal gives 128 plus its number, as shells report it: signal 11 gives
  // 139.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(BatchRunner, AnOutputThatCannotBeWrittenIsAFileError) {
  velmar::testing::TempDir dir;
  const std::string errPath = (dir.path() / "err.txt").string();
  const std::string cities = (dir.path() / "out.cit").string();
  const std::string usa = std::string(VELMAR_TEST_DATA) + "/usa.aaa";
  struct Case {
    std::string output;  // empty: closed
    std::vector<std::string> args;
  };
  // /dev/full opens normally and then fails each write as a full disk would. In the closed cases
  // descriptor 1 is free, and open hands out the lowest free number, so the city-list file could
  // become descriptor 1 and receive text meant for the output. The check after the loop looks for
  // that.
  const std::vector<Case> cases = {
      {"/dev/full", {usa, "list-all"}}, {"/dev/full", {"--trace", usa, "bfs"}}, {"/dev/full", {"--help"}},
      {"", {usa, "network"}},           {"", {usa, "city-list", cities}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.output.empty() ? "closed" : c.output) + " " + c.args.back());
    EXPECT_EQ(RunProgramWithOutput(c.args, c.output, errPath), kExitFileError);
    EXPECT_NE(velmar::testing::ReadAll(errPath).find("velmar-cli: the output could not be written\n"),
              std::string::npos);
  }
  // With the output closed, nothing meant for it went into the file the command wrote.
  EXPECT_EQ(velmar::testing::ReadAll(cities).find("#columns"), std::string::npos);
}

// Into a regular file the rows go out in large blocks while the run goes on: the file holds the bytes the run
// prints, over many blocks; and a file that cannot take them all fails the run as a full disk does.
TEST(BatchRunner, RowsIntoAFileAreTheRowsTheRunPrints) {
  velmar::testing::TempDir dir;
  const std::string mileage = (dir.path() / "chain.aaa").string();
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before a program reads it.
  std::ofstream(mileage) << velmar::testing::ChainMileage(800);  // 320,000 rows, several MB
  const std::vector<std::string> args = {
      "--start", velmar::testing::NumberedName('C', 0), "--dest", "all cities", mileage, "dijkstra"};
  const std::string rows = (dir.path() / "rows.tsv").string();
  const std::string errPath = (dir.path() / "err.txt").string();
  { std::ofstream create(rows); }
  ASSERT_EQ(RunProgramWithOutput(args, rows, errPath), kExitRan) << velmar::testing::ReadAll(errPath);
  // The same arguments run in this process give the bytes the file is held against.
  const BatchRun run = RunWith(args);
  // More than 4,194,304 bytes, so the comparison spans many writes and the limit set further down
  // is sure to be passed.
  ASSERT_GT(run.out.size(), std::size_t{4} << 20);
  // EXPECT_TRUE on the comparison, since EXPECT_EQ would print megabytes of rows on a mismatch.
  EXPECT_TRUE(velmar::testing::ReadAll(rows) == run.out);
  EXPECT_EQ(velmar::testing::ReadAll(errPath), "");

  const velmar::testing::ChildEnd limited = velmar::testing::RunInChild([&] {
    // 1,048,576 bytes, less than a quarter of what the run prints, so writing must fail partway.
    // The object has to live until the program has ended.
    const velmar::testing::FileSizeLimit limit(1 << 20);
    // 10 differs from kExitFileError, so a limit that could not be set fails the test with a
    // status of its own.
    if (!limit.Active()) return 10;
    { std::ofstream create(rows); }
    // rows was emptied just before, because the program's output is opened without truncating and
    // would start over the rows of the first run.
    return RunProgramWithOutput(args, rows, errPath);
  });
  // Had a signal ended the program at the limit, the status would be 128 or more, so this also
  // requires that it met the failed write and exited by itself.
  EXPECT_TRUE(limited.exited && limited.status == kExitFileError) << limited.Describe();
  EXPECT_EQ(velmar::testing::ReadAll(errPath), "velmar-cli: the output could not be written\n");
}

}  // namespace
}  // namespace velmar::cli
