// Writing a file that replaces the old one only when whole: content, permissions, links and failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <cerrno>

#include "platform/file_error.h"
#include "platform/checked_file_writer.h"
#include "tests/core/file_size_limit.h"
#include "tests/core/hostile_files.h"
#include "tests/core/window_fixture.h"

namespace velmar::platform {
namespace {

using velmar::testing::FileSizeLimit;
using velmar::testing::TempDir;
namespace fs = std::filesystem;

using velmar::testing::Entries;
using velmar::testing::ReadAll;

// Uses lstat, so a symbolic link would give its own mode and not its target's. The mask keeps only
// the nine permission bits, without the file type.
unsigned PermissionsOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0);
  return info.st_mode & 0777u;
}

// What a write of the text to the path throws, if anything.
std::optional<FileErrorKind> WriteFailure(const std::string& path, const std::string& text) {
  // Opening, writing and committing share one try, so a path refused at once and a write that
  // fails midway are told alike. The writer is already destroyed when the handler runs, so callers
  // can check right away what it left in the folder.
  try {
    CheckedFileWriter file(path);
    file.Write(text);
    file.Commit();
  } catch (const FileError& error) {
    return error.kind();
  }
  return std::nullopt;
}

// A little over 300000 bytes in numbered lines, so a piece lost or put in the wrong place changes
// the text. That is three times the 100000 byte limit set further down.
std::string LargeText() {
  std::string text;
  for (int i = 0; text.size() < 300000; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(CheckedFileWriter, WritesTheBytesAsGivenAcrossManyWrites) {
  TempDir dir;
  const std::string path = (dir.path() / "out.cit").string();
  // The length 3 is needed: built from the pointer alone, the string would end at the zero byte
  // and add nothing.
  const std::string text = LargeText() + std::string("\0\n\r", 3);
  {
    CheckedFileWriter file(path);
    // Pieces of 777 bytes cut across the line ends, and substr shortens the last one to what is
    // left.
    for (std::size_t at = 0; at < text.size(); at += 777) file.Write(std::string_view(text).substr(at, 777));
    file.Commit();
  }
  EXPECT_EQ(ReadAll(path), text);
  // Exactly one name in the folder: a helper file left beside the output would fail this.
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"out.cit"}));
}

// Synced ahead and committed later, with the folder synced once for many files: the old file stays whole
// until the commit, and what came after the sync is written too.
TEST(CheckedFileWriter, ASyncAheadOfTheCommitKeepsTheOldFileUntilThen) {
  TempDir dir;
  const std::string path = dir.Write("out.cit", "old");
  {
    CheckedFileWriter file(path);
    file.Write("new ");
    file.Sync();
    // Read by name while the writer is still open: synced bytes must not yet be visible under the
    // final name.
    EXPECT_EQ(ReadAll(path), "old");
    file.Write("and more");
    file.Commit(/*syncFolder=*/false);
  }
  SyncFolderOf(path);
  EXPECT_EQ(ReadAll(path), "new and more");
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"out.cit"}));
  {
    // Synced but never committed: Sync alone must not replace the file, and the end of the block
    // has to drop the written bytes together with whatever file held them.
    CheckedFileWriter dropped(path);
    dropped.Write("never");
    dropped.Sync();
  }
  EXPECT_EQ(ReadAll(path), "new and more");
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"out.cit"}));
}

TEST(CheckedFileWriter, ANewFileGetsTheUsualPermissions) {
  TempDir dir;
  // The umask belongs to the whole process, so it is put back before the ASSERT, which could leave
  // the test early. Of the usual 0666 for a new file, 027 takes away group write and all rights of
  // others, which gives 0640.
  const mode_t old = ::umask(027);
  const std::optional<FileErrorKind> failure = WriteFailure((dir.path() / "new.cit").string(), "x\r\n");
  ::umask(old);
  ASSERT_FALSE(failure);
  EXPECT_EQ(PermissionsOf(dir.path() / "new.cit"), 0640u);
}

TEST(CheckedFileWriter, AReplacedFileKeepsItsPermissions) {
  TempDir dir;
  // The old text is longer than the new one, so writing over it in place without cutting it off
  // would leave a tail that the comparison finds.
  const std::string path = dir.Write("old.cit", "old text that is longer than the new one\r\n");
  // This is mode 0604. With a common umask of 022 a new file would get 0644, so 0604 shows that
  // the mode was carried over from the old file.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  ASSERT_FALSE(WriteFailure(path, "new\r\n"));
  EXPECT_EQ(ReadAll(path), "new\r\n");
  EXPECT_EQ(PermissionsOf(path), 0604u);
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"old.cit"}));
}

TEST(CheckedFileWriter, WritingThroughASymbolicLinkReplacesTheFileItPointsTo) {
  TempDir dir;
  fs::create_directory(dir.path() / "real");
  const std::string target = dir.Write("real/list.cit", "old\r\n");
  fs::create_symlink(target, dir.path() / "link.cit");
  ASSERT_FALSE(WriteFailure((dir.path() / "link.cit").string(), "new\r\n"));
  // Renaming a new file onto the link's own name would turn the link into a plain file and leave
  // the target with its old text; this line and the next rule that out.
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.cit"));
  EXPECT_EQ(ReadAll(target), "new\r\n");
  EXPECT_EQ(Entries(dir.path() / "real"), (std::set<std::string>{"list.cit"}));
}

// As cp does: a link that names no file yet makes that file, a relative link read from the link's folder,
// through a chain of links; the links stay links. A loop of links is no path.
TEST(CheckedFileWriter, ALinkThatNamesNoFileMakesTheFileItNames) {
  TempDir dir;
  fs::create_directory(dir.path() / "real");
  fs::create_symlink("real/list.cit", dir.path() / "relative.cit");
  fs::create_symlink(dir.path() / "relative.cit", dir.path() / "chain.cit");
  ASSERT_FALSE(WriteFailure((dir.path() / "chain.cit").string(), "new\r\n"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "chain.cit"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "relative.cit"));
  EXPECT_EQ(ReadAll(dir.path() / "real" / "list.cit"), "new\r\n");
  EXPECT_EQ(Entries(dir.path() / "real"), (std::set<std::string>{"list.cit"}));

  // Each link names the other, so following them never reaches a file; the writer has to give up
  // with an error and not go round forever.
  fs::create_symlink("loop-b", dir.path() / "loop-a");
  fs::create_symlink("loop-a", dir.path() / "loop-b");
  EXPECT_EQ(WriteFailure((dir.path() / "loop-a").string(), "x"), FileErrorKind::BadPath);
  // The missing file of a link is made, but not a missing folder on the way to it.
  fs::create_symlink("missing-folder/x.cit", dir.path() / "nowhere.cit");
  EXPECT_EQ(WriteFailure((dir.path() / "nowhere.cit").string(), "x"), FileErrorKind::NotFound);
}

// The files a run reads are not written over, by whatever name or link the output reaches them.
TEST(CheckedFileWriter, AnOutputThatIsAnInputIsRefused) {
  TempDir dir;
  const std::string input = dir.Write("net.lat", "A 1 2\n");
  // A hard link is a second name for the same file with no link to follow, so comparing resolved
  // paths would miss it; the file's identity has to be compared.
  fs::create_hard_link(input, dir.path() / "other-name.cit");
  fs::create_symlink("net.lat", dir.path() / "link.cit");
  // The first input does not exist, and that must not keep the writer from checking the one after
  // it.
  const std::vector<std::string> inputs = {(dir.path() / "net.aaa").string(), input};
  for (const char* name : {"net.lat", "other-name.cit", "link.cit"}) {
    const std::string path = (dir.path() / name).string();
    try {
      // The constructor itself must refuse: no Write or Commit follows, so a later check would
      // come too late for this test.
      CheckedFileWriter file(path, inputs);
      ADD_FAILURE() << name << " was opened";
    } catch (const FileError& error) {
      EXPECT_EQ(error.kind(), FileErrorKind::IsInput) << name;
      // The message carries the path as the caller gave it, not the input it turned out to be.
      EXPECT_EQ(std::string(error.what()), path + " is a file the network was read from; it is not written over.");
    }
  }
  EXPECT_EQ(ReadAll(input), "A 1 2\n");
}

// Each failure says its cause; a write that fails for a cause without a name of its own says the disk is full.
TEST(CheckedFileWriter, TheMessageNamesTheCause) {
  // Each errno value is turned into a kind and the kind into a message, without touching a file,
  // so causes that are hard to bring about, such as a read-only file system or a used-up quota,
  // are covered too.
  const struct {
    int error;
    const char* message;
  } cases[] = {
      {ENOSPC, "Disk full while accessing f."},
      {EDQUOT, "Disk full while accessing f."},
      {EFBIG, "File too large while accessing f."},
      {EACCES, "Access to f was denied."},
      {EISDIR, "f is a folder, not a file."},
      {EROFS, "f is on a read-only file system."},
      {EIO, "Disk full while accessing f."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FileErrorMessage(WriteErrorKindFromErrno(c.error), "f"), c.message) << c.error;
}

TEST(CheckedFileWriter, WithoutCommitNothingChanges) {
  TempDir dir;
  const std::string old = dir.Write("old.cit", "old\r\n");
  {
    // Two writers are dropped uncommitted, one over an existing file and one for a new name: the
    // first must leave the old bytes, the second no file at all.
    CheckedFileWriter replacing(old);
    replacing.Write(LargeText());  // some of it reaches the new file
    CheckedFileWriter creating((dir.path() / "new.cit").string());
    creating.Write("x");
  }
  EXPECT_EQ(ReadAll(old), "old\r\n");
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"old.cit"}));
}

TEST(CheckedFileWriter, AWriteThatFailsMidwayLeavesTheOldFileWhole) {
  TempDir dir;
  const std::string old = dir.Write("old.cit", "old\r\n");
  // The signal the size limit raises keeps its default action here, which ends the child unless the writer
  // holds it back.
  const velmar::testing::ChildEnd end = velmar::testing::RunInChild([&] {
    // The limit holds for a whole process, so it is set in a child and the test's own process
    // keeps its limit. At 100000 bytes, the text of 300000 fails after part of it may already be
    // written.
    FileSizeLimit limit(100000);
    if (!limit.Active()) return 10;
    return WriteFailure(old, LargeText()) == FileErrorKind::FileTooLarge ? 0 : 1;
  });
  // The child can report only through its exit status: 10 means the limit could not be set, 1 a
  // wrong outcome, 0 success. The skip is therefore decided here in the parent.
  if (end.exited && end.status == 10) GTEST_SKIP() << "the file size limit cannot be lowered here";
  EXPECT_TRUE(end.exited && end.status == 0) << end.Describe();
  EXPECT_EQ(ReadAll(old), "old\r\n");
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"old.cit"}));
}

TEST(CheckedFileWriter, AFileTheUserMayNotWriteIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
  TempDir dir;
  const std::string old = dir.Write("old.cit", "old\r\n");
  // Renaming over a file needs write permission on its folder only, which the user has here. The
  // writer must therefore check the file's own permission, or a read-only file would be replaced.
  fs::permissions(old, fs::perms::owner_read);
  EXPECT_EQ(WriteFailure(old, "new\r\n"), FileErrorKind::AccessDenied);
  EXPECT_EQ(ReadAll(old), "old\r\n");
}

TEST(CheckedFileWriter, APipeNobodyReadsOrASocketIsRefusedAtOnce) {
  TempDir dir;
  const std::string fifo = velmar::testing::MakeFifo(dir.path() / "fifo.cit");
  const std::string socket = velmar::testing::MakeSocket(dir.path() / "socket.cit");
  for (const std::string& path : {fifo, socket}) {
    // Opening a fifo for writing normally waits until somebody reads it, so the write runs in
    // another thread where a hang can be timed and does not stop the test run.
    auto pending = std::async(std::launch::async, [&] { return WriteFailure(path, "x\r\n"); });
    if (pending.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) {
      // A writer stuck on the fifo would also block the get() below. Opening the reading end for a
      // moment lets its open return.
      ADD_FAILURE() << "the write to " << path << " blocked";
      ::close(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
    }
    EXPECT_EQ(pending.get(), FileErrorKind::NotRegularFile) << path;
  }
}

TEST(CheckedFileWriter, NamesThatAreNoFileName) {
  TempDir dir;
  const std::string file = dir.Write("file.txt", "x");
  EXPECT_EQ(WriteFailure("", "x"), FileErrorKind::BadPath);
  // The slash at the end asks for a folder, so this is a bad path even though nothing of that name
  // exists. A missing folder in the middle of a path, tried below, gives NotFound.
  EXPECT_EQ(WriteFailure((dir.path() / "missing").string() + "/", "x"), FileErrorKind::BadPath);
  EXPECT_EQ(WriteFailure(file + "/x.cit", "x"), FileErrorKind::BadPath);
  EXPECT_EQ(WriteFailure(dir.path().string(), "x"), FileErrorKind::IsFolder);
  EXPECT_EQ(WriteFailure((dir.path() / "missing" / "x.cit").string(), "x"), FileErrorKind::NotFound);
  // None of the refused names may leave anything behind, not even the folder "missing".
  EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"file.txt"}));
}

}  // namespace
}  // namespace velmar::platform
