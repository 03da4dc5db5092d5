// File > Open: reading the mileage and coordinates files into the network, the pickers, and the error boxes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/core/hostile_files.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::WindowFixture;

// Checks File > Open on mileage files and their .lat coordinates files, then closing the window,
// the picker texts and the result list. A test writes its files through WindowFixture, opens them,
// and reads the outcome from the network, the map and the window's controls. The tests of
// cancelled and failed opens take a Snapshot before and after and compare the two, since such an
// open has to leave the network, pickers and map alone. ListOrder gives the cities in the
// network's own order, which differs from the sorted order of the pickers, and an empty list when
// there is no network.
std::vector<std::string> ListOrder(const MainWindowLogic& logic) {
  std::vector<std::string> names;
  if (logic.CurrentNetwork())
    for (const City* city : logic.CurrentNetwork()->Cities()) names.push_back(city->name);
  return names;
}

TEST(OpenNetwork, AsksForAMileageFileStartingInTheSampleFolder) {
  WindowFixture fx;
  fx.Open("A B 1\n");
  fx.Open("A B 1\n");
  ASSERT_EQ(fx.window.fileDialogs.requests.size(), 2u);
  const auto& first = fx.window.fileDialogs.requests[0];
  EXPECT_EQ(first.defaultExtension, "aaa");
  EXPECT_EQ(first.initialFileName, "short.aaa");
  EXPECT_EQ(first.filterLabel, "AAA Mileage Files (.aaa)");
  EXPECT_EQ(first.filterPattern, "*.aaa");
  EXPECT_EQ(first.initialDirectory, "/samples");
  EXPECT_EQ(fx.window.fileDialogs.requests[1].initialDirectory,
            "");  // later dialogs start where the last was
}

TEST(OpenNetwork, ReadsRoadsCoordinatesAndFillsThePickersInCaseBlindOrder) {
  WindowFixture fx;
  // The lines end in \r\n, in \n or in nothing, and a blank line lies between them; none of this
  // gets into a name or makes a city.
  fx.Open("boston Albany 170\r\nChicago Albany 800\n\nalbany2 Chicago *100",
          "Albany 4265000 -7376000\nboston 4236000 -7106000\nNowhere 1 1\n");
  ASSERT_NE(fx.logic.CurrentNetwork(), nullptr);
  EXPECT_EQ(ListOrder(fx.logic), (std::vector<std::string>{"Chicago", "albany2", "Albany", "boston"}));
  // Byte order would put albany2 and boston after Chicago. A city without a coordinates line shows
  // 0.00 0.00.
  EXPECT_EQ(fx.window.startPicker.Entries(),
            (std::vector<std::string>{"Albany 42.65 -73.76", "albany2 0.00 0.00", "boston 42.36 -71.06",
                                      "Chicago 0.00 0.00"}));
  EXPECT_EQ(fx.window.destinationPicker.Entries(),
            (std::vector<std::string>{"Albany", "albany2", "all cities", "boston", "Chicago"}));
  EXPECT_EQ(fx.window.startPicker.Text(), "Albany 42.65 -73.76");
  EXPECT_EQ(fx.window.destinationPicker.Text(), "Albany");  // "Albany" sorts before "all cities"
  // The star in *100 changes the length: 63 is stored, not 100.
  EXPECT_EQ(fx.CityNamed("albany2")->roads.front()->length, 63);
  // The box holds the placed cities only; the unknown city changed nothing.
  EXPECT_DOUBLE_EQ(fx.logic.Map().minLatitude, 42.36);
  EXPECT_DOUBLE_EQ(fx.logic.Map().maxLatitude, 42.65);
  EXPECT_DOUBLE_EQ(fx.logic.Map().minLongitude, -73.76);
  EXPECT_DOUBLE_EQ(fx.logic.Map().maxLongitude, -71.06);
  EXPECT_TRUE(fx.logic.Map().CitiesPlaced());
  EXPECT_EQ(fx.logic.Map().ShownNetwork(), fx.logic.CurrentNetwork());
  // A whole open, with both files, asks for a single repaint.
  EXPECT_EQ(fx.window.mapSurface.invalidations, 1);
  for (const City* city : fx.logic.CurrentNetwork()->Cities()) {
    EXPECT_EQ(city->level, -1);  // the load ends with a reset of every mark
    EXPECT_EQ(city->color, kGreen);
  }
}

TEST(OpenNetwork, LastCoordinatesLineWinsButEveryLineWidensTheBox) {
  WindowFixture fx;
  // The numbers are hundred-thousandths of a degree, so A's first line means 10, 20 and its second
  // 30, 40. A ends up at latitude 30, but the box still begins at 10, which comes from the
  // replaced line.
  fx.Open("A B 1\n", "A 1000000 2000000\nA 3000000 4000000\nB 2000000 3000000\n");
  EXPECT_DOUBLE_EQ(fx.CityNamed("A")->latitude, 30.0);
  EXPECT_DOUBLE_EQ(fx.logic.Map().minLatitude, 10.0);
  EXPECT_DOUBLE_EQ(fx.logic.Map().maxLongitude, 40.0);
}

TEST(OpenNetwork, EmptyCoordinatesLinePlacesTheCityWithTheEmptyName) {
  WindowFixture fx;
  // The first road line has no length, and the city with the empty name comes from it, as the
  // second line is complete. In the coordinates the empty last line then names that city, whereas
  // blank lines in a mileage file are skipped.
  fx.Open("Boston Albany\nBoston Chicago 5\n", "Chicago 4000000 -8000000\n\n");
  const City* unnamed = fx.CityNamed("");
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(fx.CityNamed("Boston")->roads.size(), 2u);
  EXPECT_DOUBLE_EQ(fx.logic.Map().maxLatitude, 40.0);
  EXPECT_DOUBLE_EQ(fx.logic.Map().minLatitude, 0.0);  // the empty line placed the unnamed city at 0, 0
  EXPECT_DOUBLE_EQ(fx.logic.Map().maxLongitude, 0.0);
}

TEST(OpenNetwork, CoordinatesFileNamingNoCityLeavesTheInvertedBoxAndTheCircleLayout) {
  WindowFixture fx;
  fx.Open("A B 1\n", "Elsewhere 1 1\n");
  // Reading a coordinates file starts the box with each minimum above its maximum, so that the
  // first placed city can set all four sides. Here no city is placed and the starting values stay.
  EXPECT_DOUBLE_EQ(fx.logic.Map().minLatitude, 90.0);
  EXPECT_DOUBLE_EQ(fx.logic.Map().maxLatitude, -90.0);
  EXPECT_DOUBLE_EQ(fx.logic.Map().minLongitude, 180.0);
  EXPECT_DOUBLE_EQ(fx.logic.Map().maxLongitude, -180.0);
  EXPECT_FALSE(fx.logic.Map().CitiesPlaced());
}

TEST(OpenNetwork, WithoutACoordinatesFileTheBoxKeepsItsValuesAndCitiesStayAtZero) {
  WindowFixture fx;
  EXPECT_DOUBLE_EQ(fx.logic.Map().maxLatitude, 0.0);  // before any coordinates file: all zero
  fx.Open("A B 1\n", "A 1000000 2000000\nB 3000000 4000000\n");
  fx.dir.Write("other.aaa", "C D 2\n");
  fx.OpenPath((fx.dir.path() / "other.aaa").string());
  // There is no other.lat, so the box is still that of the first network, up to B's 30. The box
  // alone does not tell whether the present cities have places; CitiesPlaced does.
  EXPECT_DOUBLE_EQ(fx.logic.Map().maxLatitude, 30.0);
  EXPECT_FALSE(fx.logic.Map().CitiesPlaced());
  EXPECT_EQ(fx.window.startPicker.Entries(), (std::vector<std::string>{"C 0.00 0.00", "D 0.00 0.00"}));
  EXPECT_TRUE(fx.window.messageBox.shown.empty());
}

TEST(OpenNetwork, CoordinatesAreReadBesideTheMileageFileEvenInADottedFolder) {
  WindowFixture fx;
  std::filesystem::create_directory(fx.dir.path() / "my.maps");
  fx.dir.Write("my.lat", "A 1000000 1000000\n");  // what cutting the whole path at its first dot would read
  fx.dir.Write("my.maps/usa.aaa", "A B 1\n");
  fx.dir.Write("my.maps/usa.lat", "A 2000000 2000000\n");
  fx.OpenPath((fx.dir.path() / "my.maps/usa.aaa").string());
  // Latitude 20 comes from my.maps/usa.lat; my.lat would have given 10.
  EXPECT_DOUBLE_EQ(fx.CityNamed("A")->latitude, 20.0);
}

TEST(OpenNetwork, EmptyFileGivesNoNetworkAndOnlyAllCities) {
  WindowFixture fx;
  fx.Open("");
  // An empty file gives no network object at all, not one with zero cities, so users of
  // CurrentNetwork have to test for null.
  EXPECT_EQ(fx.logic.CurrentNetwork(), nullptr);
  EXPECT_EQ(fx.window.startPicker.EntryCount(), 0);
  EXPECT_EQ(fx.window.destinationPicker.Entries(), (std::vector<std::string>{"all cities"}));
  EXPECT_EQ(fx.window.destinationPicker.Text(), "all cities");
}

TEST(OpenNetwork, KeepsNulBytesAndInvalidUtf8AsData) {
  WindowFixture fx;
  // The length 26 is needed because the string would otherwise end at the first NUL. It covers two
  // lines of 13 bytes each.
  fx.Open(std::string("Z\xe9rich A\0b 5\nA\0b Z\xe9rich 6\n", 26));
  EXPECT_EQ(ListOrder(fx.logic), (std::vector<std::string>{"Z\xe9rich", std::string("A\0b", 3)}));
  // The city is the source on one line and the destination on the other. Both roads are in its
  // list, so the second does not replace the first.
  EXPECT_EQ(fx.CityNamed("Z\xe9rich")->roads.size(), 2u);
}

TEST(OpenNetwork, ReadsAVeryLongLineWhole) {
  WindowFixture fx;
  const std::string first(200000, 'a');
  const std::string second(300000, 'b');
  fx.Open(first + " " + second + " 42\nC D 1\n");
  ASSERT_NE(fx.CityNamed(first), nullptr);
  // A line cut at some buffer size would shorten a name or lose the 42, so the second name is
  // compared whole.
  EXPECT_EQ(fx.CityNamed(first)->roads.front()->to->name, second);
  EXPECT_EQ(fx.CityNamed(first)->roads.front()->length, 42);
}

// What a cancelled or failed Open must leave as it was.
struct Shown {
  // Compared by address, so an equal network loaded afresh would count as a change.
  const Network* network = nullptr;
  const Network* mapNetwork = nullptr;
  std::vector<std::string> starts;
  std::vector<std::string> destinations;
  std::string startText;
  std::string destinationText;
  // Smallest and largest latitude, then smallest and largest longitude.
  std::vector<double> box;
  bool placed = false;
  // Part of the comparison because an open that changes nothing must not ask for a repaint either.
  int invalidations = 0;
  bool operator==(const Shown&) const = default;
};

// The braces fill Shown by position, so the values follow the order of its members, and a new
// member needs its value at the same place here. The defaulted comparison then includes it without
// further change.
Shown Snapshot(const WindowFixture& fx) {
  const MapView& map = fx.logic.Map();
  return {fx.logic.CurrentNetwork(),
          map.ShownNetwork(),
          fx.window.startPicker.Entries(),
          fx.window.destinationPicker.Entries(),
          fx.window.startPicker.Text(),
          fx.window.destinationPicker.Text(),
          {map.minLatitude, map.maxLatitude, map.minLongitude, map.maxLongitude},
          map.CitiesPlaced(),
          fx.window.mapSurface.invalidations};
}

TEST(OpenNetwork, CancelOrAFailedOpenLeavesThePreviousNetworkPickersAndMap) {
  testing::TempDir files;
  const std::string missing = (files.path() / "missing.aaa").string();
  const std::string folder = (files.path() / "folder.aaa").string();
  std::filesystem::create_directory(folder);
  const std::string locked = files.Write("locked.aaa", "A B 1\n");
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  // The path goes on below a plain file, so one of its parts is not the folder it would have to
  // be.
  const std::string underFile = files.Write("plain", "x") + "/inside.aaa";
  // Opening a pipe that has no writer can block, and /dev/zero never ends, so these have to be
  // refused by their kind and not by trying to read them.
  const std::string fifo = testing::MakeFifo(files.path() / "fifo.aaa");
  const std::string zero = testing::MakeLink(files.path() / "zero.aaa", "/dev/zero");
  const std::string socket = testing::MakeSocket(files.path() / "socket.aaa");
  // Reading this process's memory from offset 0 fails (EIO) although it opens as a regular file.
  const std::string unreadable = testing::MakeLink(files.path() / "unreadable.aaa", "/proc/self/mem");
  const std::string unreadableLat = testing::MakeLink(files.path() / "badlat.lat", "/proc/self/mem");
  // The mileage file is readable, but the failing read of badlat.lat ends the whole open, and the
  // message names the coordinates file. A coordinates file that is a folder or denies access is
  // only skipped, as a later test shows.
  const std::string withBadLat = files.Write("badlat.aaa", "C D 1\n");

  struct Case {
    std::optional<std::string> path;  // none: the dialog is cancelled
    std::string text;                 // the error box's text; empty: no box
  };
  std::vector<Case> cases = {
      {std::nullopt, ""},
      {missing, missing + " was not found."},
      {folder, folder + " is a folder, not a file."},
      {underFile, underFile + " contains an invalid path."},
      {fifo, fifo + " is a device, a pipe or a socket, not a file."},
      {zero, zero + " is a device, a pipe or a socket, not a file."},
      {socket, socket + " is a device, a pipe or a socket, not a file."},
      {unreadable, unreadable + " could not be read."},
      {withBadLat, unreadableLat + " could not be read."},
  };
  if (geteuid() != 0) cases.push_back({locked, "Access to " + locked + " was denied."});  // root reads anyway

  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.value_or("cancel"));
    WindowFixture fx;
    fx.Open("Boston Albany 1\nAlbany Chicago 2\n", "Albany 4265000 -7376000\nBoston 4236000 -7106000\n");
    // The command runs before the snapshot, so whatever it changes in the window belongs to the
    // state that has to be kept.
    fx.Run(command::kBreadthFirst);
    const auto rows = fx.Rows();
    const Shown before = Snapshot(fx);
    fx.window.messageBox.shown.clear();

    fx.window.fileDialogs.answers = {c.path};
    fx.Run(command::kOpen);
    if (c.text.empty()) {
      EXPECT_TRUE(fx.window.messageBox.shown.empty());
    } else {
      ASSERT_EQ(fx.window.messageBox.shown.size(), 1u);
      EXPECT_EQ(fx.window.messageBox.shown[0].text, c.text);
      EXPECT_EQ(fx.window.messageBox.shown[0].icon, platform::MessageIcon::Stop);
      EXPECT_EQ(fx.window.messageBox.shown[0].caption, "Velmar");
      // After a failure FilePath is already the path that failed, while the network on show is
      // still the old one.
      EXPECT_EQ(fx.logic.FilePath(), *c.path);
    }
    EXPECT_TRUE(Snapshot(fx) == before);
    EXPECT_EQ(fx.Rows(), rows) << "the Open touches no row";

    // A command still finds the old cities.
    fx.window.messageBox.shown.clear();
    fx.Run(command::kBreadthFirst);
    EXPECT_TRUE(fx.window.messageBox.shown.empty());
    EXPECT_EQ(fx.Rows(), rows);
  }
}

// Open reads through the window's background work: its progress runs up to both files' size, and a cancel at
// any report, in the mileage file or in the coordinates file, keeps the previous network, pickers and map.
TEST(OpenNetwork, ReadsThroughTheBackgroundWorkAndACancelAtAnyReportKeepsThePreviousNetwork) {
  // Large enough to be read in several pieces.
  std::string mileage;
  std::string coordinates;
  // Makes one chain from Town0 to Town20000, which is 20001 cities, with lengths from 1 to 97.
  // Town20000 gets no coordinates line.
  for (int i = 0; i < 20000; ++i) {
    const std::string name = "Town" + std::to_string(i);
    mileage += name + " Town" + std::to_string(i + 1) + " " + std::to_string(i % 97 + 1) + "\n";
    coordinates += name + " " + std::to_string(4000000 + i) + " -7000000\n";
  }
  testing::TempDir files;
  const std::string big = files.Write("big.aaa", mileage);
  files.Write("big.lat", coordinates);

  struct Case {
    const char* name;
    // This is the reverse of onProgress, where true means go on, so the hook below negates the
    // answer.
    std::function<bool(std::uint64_t done, std::uint64_t of)> cancelAt;  // true: the user cancels then
  };
  // The load tells its progress over both files, their reading and their building, and the pickers' order
  // made after it ends the whole as done.
  const Case cases[] = {
      {"at the first report", [](std::uint64_t, std::uint64_t) { return true; }},
      {"while the network is built",
       [&](std::uint64_t done, std::uint64_t) { return done > mileage.size() && done < 2 * mileage.size(); }},
      {"in the coordinates file",
       [&](std::uint64_t done, std::uint64_t) { return done > 2 * mileage.size(); }},
      {"once the pickers' order is made", [&](std::uint64_t done, std::uint64_t of) { return done == of; }},
  };
  // The bounds in the cases follow from each file counting twice, once read and once built:
  // progress up to the mileage file's size is its reading, up to twice that its building, and
  // anything above belongs to the coordinates.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowFixture fx;
    fx.Open("Boston Albany 1\nAlbany Chicago 2\n", "Albany 4265000 -7376000\nBoston 4236000 -7106000\n");
    fx.Run(command::kBreadthFirst);
    const auto rows = fx.Rows();
    const Shown before = Snapshot(fx);
    std::vector<std::uint64_t> reports;
    fx.window.backgroundWork.onProgress = [&](std::uint64_t done, std::uint64_t of) {
      reports.push_back(done);
      return !c.cancelAt(done, of);
    };
    fx.OpenPath(big);
    // Without a report there was nothing to cancel at, and the checks below would say nothing
    // about cancelling.
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(Snapshot(fx) == before);
    EXPECT_TRUE(fx.window.messageBox.shown.empty()) << "a cancel is no error";
    fx.Run(command::kBreadthFirst);
    EXPECT_EQ(fx.Rows(), rows) << "a command still finds the old cities";
  }

  // Not cancelled: the reports grow to the total, and the new network replaces the old one.
  WindowFixture fx;
  fx.Open("Boston Albany 1\n");
  std::vector<double> reports;
  fx.window.backgroundWork.onProgress = [&](std::uint64_t done, std::uint64_t of) {
    // Keeps the fraction and not the raw count, because the closing report may use another total
    // than those before it, and raw counts would then seem to fall.
    reports.push_back(static_cast<double>(done) / static_cast<double>(of));
    return true;
  };
  fx.OpenPath(big);
  EXPECT_EQ(fx.window.backgroundWork.labels.back(), "Reading big.aaa");
  ASSERT_GT(reports.size(), 2u);
  EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
  // In the last report done equals the total, and equal numbers divide to exactly 1, so no
  // tolerance is needed.
  EXPECT_EQ(reports.back(), 1.0);
  ASSERT_NE(fx.logic.CurrentNetwork(), nullptr);
  EXPECT_EQ(fx.logic.CurrentNetwork()->CityCount(), 20001u);
  EXPECT_TRUE(fx.logic.Map().CitiesPlaced());
}

TEST(OpenNetwork, AFileTooBigForMemoryEndsTheOpenWithAMessageAndKeepsThePreviousNetwork) {
  if (testing::kAddressSanitizer) GTEST_SKIP() << "an address space limit cannot work under AddressSanitizer";
  WindowFixture fx;
  fx.Open("Boston Albany 1\n");
  const std::string huge =
      testing::MakeSparseFile(fx.dir.path() / "huge.aaa", off_t{8} << 30);  // no line end
  // The address space limit stays in the child, and so does the open, which is why both snapshots
  // are taken there. Status 10 means that the limit could not be set, 11 a wrong message, 12 a
  // changed window or network.
  const testing::ChildEnd end = testing::RunInChild([&] {
    if (!testing::LimitAddressSpace(256u << 20)) return 10;
    const Shown before = Snapshot(fx);
    fx.OpenPath(huge);
    if (fx.Messages() != std::vector<std::string>{"There is not enough memory to read " + huge + "."})
      return 11;
    if (!(Snapshot(fx) == before)) return 12;
    return 0;
  });
  EXPECT_TRUE(end.exited && end.status == 0) << end.Describe();
}

TEST(OpenNetwork, ALineOfBlanksAndTabsIsSkippedLikeAnEmptyLine) {
  WindowFixture fx;
  fx.Open(" \t \nBoston Albany 1\n\t\n   \nAlbany Chicago 2\n \r\n");
  EXPECT_EQ(ListOrder(fx.logic), (std::vector<std::string>{"Chicago", "Albany", "Boston"}));
  // The default start city is a real one, so a command runs from it.
  EXPECT_EQ(fx.window.startPicker.Text(), "Albany 0.00 0.00");
  fx.Run(command::kBreadthFirst);
  EXPECT_TRUE(fx.Messages().empty());
  // One row for each of the three cities, the start included.
  EXPECT_EQ(fx.Rows().size(), 3u);
}

// A coordinates file that is there but cannot be read loads the network without coordinates, as a missing
// one does, with no message box; the status field says why, until an Open without the fault.
TEST(OpenNetwork, UnreadableCoordinatesFileIsSkippedAndSaidInTheStatusField) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& lat)> make;
    std::string said;  // %1 for the path
  };
  std::vector<Case> cases = {
      {"a folder", [](const std::filesystem::path& lat) { std::filesystem::create_directory(lat); },
       "%1 is a folder, not a file. The cities have no coordinates."},
  };
  if (::geteuid() != 0)  // the superuser reads any file
    cases.push_back({"no permission",
                     [](const std::filesystem::path& lat) {
                       // The temporary stream closes at the end of this statement, so the text is
                       // written before the permissions are taken away.
                       std::ofstream(lat) << "A 1 2\n";
                       std::filesystem::permissions(lat, std::filesystem::perms::none);
                     },
                     "Access to %1 was denied. The cities have no coordinates."});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowFixture fx;
    const std::filesystem::path lat = fx.dir.path() / "net.lat";
    // The fault has to be in place first, because Open reads net.lat, beside its own net.aaa, in
    // the same call.
    c.make(lat);
    fx.Open("A B 1\n");
    EXPECT_TRUE(fx.window.messageBox.shown.empty());
    ASSERT_NE(fx.logic.CurrentNetwork(), nullptr);
    EXPECT_EQ(fx.window.startPicker.EntryCount(), 2);
    EXPECT_EQ(fx.CityNamed("A")->latitude, 0.0);
    std::string said = c.said;
    said.replace(said.find("%1"), 2, lat.string());
    EXPECT_EQ(fx.window.statusField.GetText(), said);

    std::filesystem::permissions(lat, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(lat);
    // With net.lat gone the same mileage file opens without a fault, and the message of the
    // previous open must not stay.
    fx.OpenPath((fx.dir.path() / "net.aaa").string());
    EXPECT_EQ(fx.window.statusField.GetText(), "");
  }
}

TEST(OpenNetwork, SampleMapsLoadConnectedAndPlaced) {
  for (const char* name : {"short", "usa"}) {
    WindowFixture fx;
    fx.OpenPath(std::string(VELMAR_TEST_DATA) + "/" + name + ".aaa");
    ASSERT_NE(fx.logic.CurrentNetwork(), nullptr) << name;
    EXPECT_TRUE(fx.logic.Map().CitiesPlaced());
    for (const City* city : fx.logic.CurrentNetwork()->Cities()) {
      EXPECT_FALSE(city->roads.empty()) << city->name;
      // Zero is what a city keeps when no coordinates line names it.
      EXPECT_NE(city->latitude, 0.0) << city->name << " has no coordinates line";
    }
  }
}

TEST(WindowLogic, OkClosesAndReleasesTheNetworkButNotDuringAWait) {
  WindowFixture fx;
  fx.Open("A B 1\n");
  // The result tells whether the window is to close: Cancel and Save answer false here and the
  // network stays, while OK answers true.
  EXPECT_FALSE(fx.logic.OnCommand(command::kCancel));
  EXPECT_FALSE(fx.logic.OnCommand(command::kSave));
  ASSERT_NE(fx.logic.CurrentNetwork(), nullptr);
  fx.window.startPicker.TypeText("typed");
  EXPECT_TRUE(fx.logic.OnCommand(command::kOk));
  EXPECT_EQ(fx.logic.Texts().StartCity(), "typed");  // OK reads the controls first
  fx.logic.OnWindowClosed();
  EXPECT_EQ(fx.logic.CurrentNetwork(), nullptr);
  // The map is checked as well, since it must not go on showing a network that was released.
  EXPECT_EQ(fx.logic.Map().ShownNetwork(), nullptr);
}

TEST(WindowLogic, PickerTextsGoInSelectingTheFirstCaseBlindPrefixMatchOrSetsTheText) {
  WindowFixture fx;
  fx.Open("Boston Albany 1\nBoise Austin 2\n");
  struct Case {
    std::string text;
    std::string shown;
  };
  // Boise sorts before Boston, so "bo" selects Boise and it takes "BOS" to reach Boston. The empty
  // text begins every entry and selects the first one, Albany. Zurich matches nothing and stays as
  // typed.
  const std::vector<Case> cases = {
      {"bo", "Boise 0.00 0.00"}, {"BOS", "Boston 0.00 0.00"}, {"Zurich", "Zurich"}, {"", "Albany 0.00 0.00"}};
  for (const Case& c : cases) {
    fx.logic.Texts().SetStartCity(c.text);
    fx.logic.Texts().PutIntoControls();
    EXPECT_EQ(fx.window.startPicker.Text(), c.shown) << c.text;
  }
  // The status field has no entries to match, so its text arrives unchanged.
  fx.logic.Texts().SetStatus("Visited A from A");
  fx.logic.Texts().PutIntoControls();
  EXPECT_EQ(fx.window.statusField.GetText(), "Visited A from A");
}

TEST(WindowLogic, ResultListOperations) {
  WindowFixture fx;
  StepView& view = fx.logic.Screen();  // what a command's run works through
  view.ShowColumns({});                // on an empty list: nothing to do, no error
  EXPECT_EQ(fx.window.resultList.ColumnCount(), 0);
  fx.window.resultList.InsertColumn(1, "Only", platform::Alignment::Right, 40);  // past the end: appends
  EXPECT_EQ(fx.Titles(), (std::vector<std::string>{"Only"}));
  // The new columns replace those already there, so Only disappears.
  view.ShowColumns({{"First", platform::Alignment::Right, 40}, {"Second", platform::Alignment::Right, 50}});
  EXPECT_EQ(fx.Titles(), (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(fx.window.resultList.ColumnAlignment(0), platform::Alignment::Left);  // column 0 is always left
  EXPECT_EQ(fx.window.resultList.ColumnAlignment(1), platform::Alignment::Right);
  view.InsertRow(0, "b");
  view.InsertRow(0, "a");
  // Row 9 lies past the end, so "c" is appended after "a" and "b". SetCell is stricter: row 7 does
  // not exist, so "nowhere" is dropped and no row is added.
  view.InsertRow(9, "c");
  view.SetCell(0, 1, "a1");
  view.SetCell(7, 1, "nowhere");
  EXPECT_EQ(fx.Rows(), (std::vector<std::vector<std::string>>{{"a", "a1"}, {"b", ""}, {"c", ""}}));
  // Showing no columns also removes the rows, not just the titles.
  view.ShowColumns({});
  EXPECT_EQ(fx.window.resultList.ColumnCount(), 0);
  EXPECT_EQ(fx.window.resultList.RowCount(), 0);
}

}  // namespace
}  // namespace velmar
