// File > City List: the dialog, the lines written, and what a file that cannot be written leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/core/file_size_limit.h"
#include "tests/core/hostile_files.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::FileSizeLimit;
using testing::WindowFixture;
namespace fs = std::filesystem;

using testing::Entries;
using testing::ReadAll;

// The answer is set before the command runs, because the dialog takes it during the command.
// Assigning the list also drops answers left from earlier steps.
void SaveCityList(WindowFixture& fx, const std::string& path) {
  fx.window.fileDialogs.answers = {path};
  fx.Run(command::kCityList);
}

// Cities in mixed letter case, two of them placed, and one with an empty name (the line "Dover 5" names it).
constexpr const char* kMileage = "boston Albany 5\nchicago Albany 3\nDover 5\n";
// Coordinates are in hundred-thousandths of a degree: 4265000 is written as 42.65 and -7376000 as
// -73.76. Cities without a line here stay at 0.00 0.00.
constexpr const char* kCoordinates = "Albany 4265000 -7376000\nboston 4236000 -7106000\n";
// The order ignores letter case, or Dover would come before boston. The city with the empty name
// sorts first, and trimming takes away the blank that would stand before its coordinates. The
// whole list is 89 bytes.
constexpr const char* kCityLines =
    "0.00 0.00\r\nAlbany 42.65 -73.76\r\nboston 42.36 -71.06\r\nchicago 0.00 0.00\r\nDover 0.00 0.00\r\n";

TEST(CityListExport, AsksWhereToSaveACityList) {
  WindowFixture fx;
  fx.Open(kMileage, kCoordinates);
  fx.Run(command::kCityList);  // no answer scripted: the user cancels
  // The request made last is the one from the command just run, whatever was asked before it.
  const platform::FileDialogRequest& request = fx.window.fileDialogs.requests.back();
  EXPECT_EQ(request.defaultExtension, "cit");
  EXPECT_EQ(request.initialFileName, "usa.cit");
  EXPECT_EQ(request.filterLabel, "City list(*.cit)");
  EXPECT_EQ(request.filterPattern, "*.cit");
  EXPECT_TRUE(fx.Messages().empty());
  // Cancelling is no error: no message is shown and no file appears beside the two that were
  // loaded.
  EXPECT_EQ(Entries(fx.dir.path()), (std::set<std::string>{"net.aaa", "net.lat"}));
}

TEST(CityListExport, WritesTheStartPickersEntriesTrimmedInItsOrder) {
  WindowFixture fx;
  fx.Open(kMileage, kCoordinates);
  fx.Run(command::kTopologicalSort);
  // The rows are kept after a command has run, so that there is a result the save could disturb.
  const auto rows = fx.Rows();
  // This text matches no entry: the save must take the picker's entries, not its edit text, and
  // must leave that text alone.
  fx.window.startPicker.TypeText("typed text");
  const std::string path = (fx.dir.path() / "cities.cit").string();
  SaveCityList(fx, path);
  EXPECT_EQ(ReadAll(path), kCityLines);
  EXPECT_TRUE(fx.Messages().empty());
  // Nothing else changes.
  EXPECT_EQ(fx.Rows(), rows);
  EXPECT_EQ(fx.window.startPicker.Text(), "typed text");
  // Four named cities and the one with the empty name.
  EXPECT_EQ(fx.window.startPicker.EntryCount(), 5);
}

TEST(CityListExport, ReplacesAnExistingFileAndKeepsItsPermissions) {
  WindowFixture fx;
  fx.Open(kMileage, kCoordinates);
  // A thousand bytes against a list of 89, so any of the old text left behind would show.
  const std::string path = fx.dir.Write("cities.cit", std::string(1000, 'x'));
  ::chmod(path.c_str(), 0640);
  SaveCityList(fx, path);
  EXPECT_EQ(ReadAll(path), kCityLines);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777u, 0640u);
  EXPECT_EQ(Entries(fx.dir.path()), (std::set<std::string>{"net.aaa", "net.lat", "cities.cit"}));
}

TEST(CityListExport, WithoutANetworkWritesAnEmptyFile) {
  WindowFixture fx;
  // With no network there are no entries, yet the file is still written: a new name gives an empty
  // file, and an existing list is emptied, not kept.
  const std::string fresh = (fx.dir.path() / "fresh.cit").string();
  const std::string old = fx.dir.Write("old.cit", "Albany 42.65 -73.76\r\n");
  SaveCityList(fx, fresh);
  SaveCityList(fx, old);
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_EQ(ReadAll(fresh), "");
  EXPECT_EQ(ReadAll(old), "");
  EXPECT_TRUE(fx.Messages().empty());
}

TEST(CityListExport, AfterACancelledOpenWritesThePreviousNetworksEntries) {
  WindowFixture fx;
  fx.Open(kMileage, kCoordinates);
  fx.window.fileDialogs.answers.clear();
  fx.Run(command::kOpen);  // cancelled: the network and the pickers stay
  const std::string path = (fx.dir.path() / "cities.cit").string();
  SaveCityList(fx, path);
  // The pickers still hold the first network's entries, so the save gives the same five lines as
  // without the cancelled Open.
  EXPECT_EQ(ReadAll(path), kCityLines);
}

struct CreateFailure {
  std::string name;
  std::string path;  // relative to the test folder
  // Here %1 stands for the full path, which is known only once the test folder exists.
  std::string message;
};

TEST(CityListExport, AFileThatCannotBeCreatedIsReported) {
  const std::vector<CreateFailure> cases = {
      {"missing folder", "missing/cities.cit", "%1 was not found."},
      {"a folder's name", "folder", "%1 is a folder, not a file."},
      {"a path through a file", "net.aaa/cities.cit", "%1 contains an invalid path."},
  };
  for (const CreateFailure& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh window and folder for each case, so that exactly one message is expected and files
    // of one case cannot show up in the next.
    WindowFixture fx;
    fx.Open(kMileage, kCoordinates);
    fs::create_directory(fx.dir.path() / "folder");
    const std::string path = (fx.dir.path() / c.path).string();
    SaveCityList(fx, path);
    std::string expected = c.message;
    expected.replace(expected.find("%1"), 2, path);
    ASSERT_EQ(fx.window.messageBox.shown.size(), 1u);
    EXPECT_EQ(fx.window.messageBox.shown[0].text, expected);
    EXPECT_EQ(fx.window.messageBox.shown[0].caption, "Velmar");
    EXPECT_EQ(fx.window.messageBox.shown[0].icon, platform::MessageIcon::Stop);
    // The failed save makes neither the file nor the folder "missing" on the way to it.
    EXPECT_EQ(Entries(fx.dir.path()), (std::set<std::string>{"net.aaa", "net.lat", "folder"}));
  }
}

TEST(CityListExport, AFailedWriteKeepsTheOldFileWhole) {
  WindowFixture fx;
  fx.Open(kMileage, kCoordinates);
  const std::string old = fx.dir.Write("cities.cit", "old list\r\n");
  // A file size limit below what the list needs; its signal keeps the default action, which would end the
  // child if the save did not hold it back.
  const testing::ChildEnd end = testing::RunInChild([&] {
    // The limit of 20 bytes lies below the 89 of the list but above the 10 of the old file.
    FileSizeLimit limit(20);
    if (!limit.Active()) return 10;
    SaveCityList(fx, old);
    // The message is checked inside the child, since the window it appears in there is not the
    // parent's. Status 1 means a wrong message, 2 a wrong icon and 10 that the limit could not be
    // set.
    if (fx.Messages() != std::vector<std::string>{"File too large while accessing " + old + "."}) return 1;
    return fx.window.messageBox.shown.back().icon == platform::MessageIcon::Stop ? 0 : 2;
  });
  if (end.exited && end.status == 10) GTEST_SKIP() << "the file size limit cannot be lowered here";
  EXPECT_TRUE(end.exited && end.status == 0) << end.Describe();
  EXPECT_EQ(ReadAll(old), "old list\r\n");
  EXPECT_EQ(Entries(fx.dir.path()), (std::set<std::string>{"net.aaa", "net.lat", "cities.cit"}));
}

TEST(CityListExport, AFullDeviceIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  WindowFixture fx;
  fx.Open(kMileage, kCoordinates);
  // This device can be opened, but every write to it fails as if the disk were full, so the error
  // comes from writing and not from creating the file.
  SaveCityList(fx, "/dev/full");
  EXPECT_EQ(fx.Messages(), (std::vector<std::string>{"Disk full while accessing /dev/full."}));
  // The device must still be a device: a save that renamed a new file over it would leave a plain
  // file there.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST(CityListExport, AFolderWithoutWriteRightIsReportedAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write in any folder";
  WindowFixture fx;
  fx.Open(kMileage, kCoordinates);
  fs::create_directory(fx.dir.path() / "locked");
  const std::string old = fx.dir.Write("locked/cities.cit", "old list\r\n");
  // The folder can be listed and entered but not written. The old file's own permissions are
  // untouched, so the refusal comes from the folder, where no replacement can be made.
  fs::permissions(fx.dir.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  SaveCityList(fx, old);
  // The rights are given back before the checks, so that the test folder can be cleared away even
  // if one of them fails.
  fs::permissions(fx.dir.path() / "locked", fs::perms::owner_all);
  EXPECT_EQ(fx.Messages(), (std::vector<std::string>{"Access to " + old + " was denied."}));
  EXPECT_EQ(ReadAll(old), "old list\r\n");
  EXPECT_EQ(Entries(fx.dir.path() / "locked"), (std::set<std::string>{"cities.cit"}));
}

}  // namespace
}  // namespace velmar
