// Loading a network away from the window: results, special and unreadable files, memory exhaustion, progress
// and cancelling.
#include "network/network_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "fuzz/plain_loading.h"
#include "tests/core/hostile_files.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using platform::FileErrorKind;
using testing::TempDir;

std::vector<std::string> CityNames(const Network& network) {
  std::vector<std::string> names;
  for (const City* city : network.Cities()) names.push_back(city->name);
  return names;
}

// Loads on another thread so that a load that blocks fails the test instead of hanging it; the guard
// unblocks a reader stuck on a pipe by opening the pipe's other end.
LoadResult LoadGuarded(const std::string& path, const std::string& fifoToUnblock = {}) {
  auto pending = std::async(std::launch::async, [&] { return LoadNetwork(path); });
  if (pending.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) {
    ADD_FAILURE() << "the load of " << path << " blocked";
    if (!fifoToUnblock.empty()) ::close(::open(fifoToUnblock.c_str(), O_WRONLY | O_NONBLOCK));
  }
  return pending.get();
}

// What a load gives, as text: the cities in list order with their coordinates, then their roads.
std::string Described(const LoadResult& result) {
  std::string text = result.coordinatesRead ? "placed " + std::to_string(result.citiesPlaced) + "\n" : "";
  if (!result.network) return text + "no network";
  for (const City* city : result.network->Cities()) {
    text += "[" + city->name + "] " + std::to_string(city->latitude) + " " + std::to_string(city->longitude) +
            ":";
    for (const Road* road : city->roads) text += " " + road->to->name + "/" + std::to_string(road->length);
    text += "\n";
  }
  return text;
}

// Lines that end in CR alone, as an old editor writes them, and a UTF-8 byte-order mark at the start of
// either file read as the same network as plain LF lines would.
TEST(NetworkLoader, ALoneCarriageReturnEndsALineAndAByteOrderMarkIsSkipped) {
  const std::string mileage = "Boston Albany 170\nChicago Albany 800\nBoston Chicago 20";
  const std::string coordinates = "Albany 4265000 -7376000\nBoston 4236000 -7106000\n";
  const auto crOnly = [](std::string text) {
    std::replace(text.begin(), text.end(), '\n', '\r');
    return text;
  };
  TempDir plainDir;
  plainDir.Write("net.lat", coordinates);
  const std::string expected = Described(LoadNetwork(plainDir.Write("net.aaa", mileage)));
  ASSERT_NE(expected.find("[Boston] 42.36"), std::string::npos) << expected;
  const struct {
    const char* what;
    std::string mileage;
    std::string coordinates;
  } cases[] = {
      {"CR alone", crOnly(mileage), crOnly(coordinates)},
      {"CR alone, and one at the very end", crOnly(mileage) + "\r", crOnly(coordinates)},
      {"CR, LF and CR LF mixed", "Boston Albany 170\rChicago Albany 800\r\nBoston Chicago 20\n",
       "Albany 4265000 -7376000\r\nBoston 4236000 -7106000\r"},
      {"a mark at the start of both", "\xEF\xBB\xBF" + mileage, "\xEF\xBB\xBF" + coordinates},
      {"a mark and CR alone", "\xEF\xBB\xBF" + crOnly(mileage), coordinates},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("net.lat", c.coordinates);
    EXPECT_EQ(Described(LoadNetwork(dir.Write("net.aaa", c.mileage))), expected) << c.what;
  }
  // Only a mark at the very start is skipped: one inside a name is the name's bytes.
  TempDir dir;
  const LoadResult inside = LoadNetwork(dir.Write("net.aaa", "A\xEF\xBB\xBF B 5\n"));
  ASSERT_TRUE(inside.network);
  EXPECT_NE(inside.network->FindCity("A\xEF\xBB\xBF"), nullptr);
}

TEST(NetworkLoader, ReadsRoadsAndCoordinatesWithEveryMarkReset) {
  TempDir dir;
  dir.Write("net.lat", "Albany 4265000 -7376000\nBoston 4236000 -7106000\nNowhere 1 1\n");
  const LoadResult result = LoadNetwork(
      dir.Write("net.aaa", "Boston Albany 170\r\n \t \nChicago Albany 800\n\t\n\nBoston Chicago *100"));
  ASSERT_EQ(result.outcome, LoadOutcome::kLoaded);
  ASSERT_NE(result.network, nullptr);
  EXPECT_FALSE(result.error);
  // The blank lines named no city: there is no city with an empty name.
  EXPECT_EQ(CityNames(*result.network), (std::vector<std::string>{"Chicago", "Boston", "Albany"}));
  EXPECT_EQ(result.network->RoadEntryCount(), 6u);
  EXPECT_TRUE(result.coordinatesRead);
  EXPECT_TRUE(result.citiesPlaced);
  EXPECT_DOUBLE_EQ(result.box.minLatitude, 42.36);
  EXPECT_DOUBLE_EQ(result.box.maxLongitude, -71.06);
  EXPECT_DOUBLE_EQ(result.network->FindCity("Albany")->latitude, 42.65);
  for (const City* city : result.network->Cities()) {
    EXPECT_EQ(city->level, -1);
    EXPECT_EQ(city->color, kGreen);
  }
}

TEST(NetworkLoader, FilesWithoutRoadsOrCoordinates) {
  TempDir dir;
  const LoadResult blank = LoadNetwork(dir.Write("blank.aaa", " \n\t\t\n   \t"));
  EXPECT_EQ(blank.outcome, LoadOutcome::kLoaded);
  EXPECT_EQ(blank.network, nullptr);  // only blank lines: no network, as for an empty file
  EXPECT_FALSE(blank.coordinatesRead);

  dir.Write("empty.lat", "A 1 1\n");
  const LoadResult empty = LoadNetwork(dir.Write("empty.aaa", ""));
  EXPECT_EQ(empty.network, nullptr);
  EXPECT_TRUE(empty.coordinatesRead);  // the box starts over even when no city can be placed
  EXPECT_FALSE(empty.citiesPlaced);
  EXPECT_DOUBLE_EQ(empty.box.minLatitude, 90.0);
}

TEST(NetworkLoader, RefusesAMileageFileThatIsNoRegularFileAtOnce) {
  TempDir dir;
  struct Case {
    std::string what;
    std::string path;
  };
  const std::string fifo = testing::MakeFifo(dir.path() / "fifo.aaa");
  const std::vector<Case> cases = {
      {"a pipe", fifo},
      {"a link to /dev/zero", testing::MakeLink(dir.path() / "zero.aaa", "/dev/zero")},
      {"a device", "/dev/null"},
      {"a socket", testing::MakeSocket(dir.path() / "socket.aaa")},
  };
  for (const Case& c : cases) {
    const LoadResult result = LoadGuarded(c.path, fifo);
    EXPECT_EQ(result.outcome, LoadOutcome::kFailed) << c.what;
    ASSERT_TRUE(result.error) << c.what;
    EXPECT_EQ(result.error->kind(), FileErrorKind::NotRegularFile) << c.what;
    EXPECT_EQ(std::string(result.error->what()), c.path + " is a device, a pipe or a socket, not a file.");
    EXPECT_EQ(result.network, nullptr);
  }
}

TEST(NetworkLoader, ACoordinatesFileThatIsNoRegularFileIsSkipped) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "pipe");
  std::filesystem::create_directory(dir.path() / "zero");
  std::filesystem::create_directory(dir.path() / "socket");
  const std::string fifo = testing::MakeFifo(dir.path() / "pipe/net.lat");
  testing::MakeLink(dir.path() / "zero/net.lat", "/dev/zero");
  testing::MakeSocket(dir.path() / "socket/net.lat");
  for (const char* folder : {"pipe", "zero", "socket"}) {
    const LoadResult result = LoadGuarded(dir.Write(std::string(folder) + "/net.aaa", "A B 1\n"), fifo);
    ASSERT_EQ(result.outcome, LoadOutcome::kLoaded) << folder;
    EXPECT_FALSE(result.coordinatesRead) << folder;
    EXPECT_EQ(CityNames(*result.network), (std::vector<std::string>{"B", "A"}));
  }
}

TEST(NetworkLoader, AReadErrorSaysTheFileCouldNotBeRead) {
  // Reading this process's memory from offset 0 fails with EIO although the file opens as a regular file.
  const LoadResult mileage = LoadNetwork("/proc/self/mem");
  ASSERT_EQ(mileage.outcome, LoadOutcome::kFailed);
  EXPECT_EQ(mileage.error->kind(), FileErrorKind::ReadFailed);
  EXPECT_EQ(std::string(mileage.error->what()), "/proc/self/mem could not be read.");

  TempDir dir;
  const std::string coordinates = testing::MakeLink(dir.path() / "net.lat", "/proc/self/mem");
  const LoadResult both = LoadNetwork(dir.Write("net.aaa", "A B 1\n"));
  ASSERT_EQ(both.outcome, LoadOutcome::kFailed);
  EXPECT_EQ(std::string(both.error->what()), coordinates + " could not be read.");
  EXPECT_EQ(both.network, nullptr) << "nothing of a failed load is kept";
}

// The progress covers the whole load, the naming and the placing as well as the reading, leaving the last
// ninth to the caller; a cancel at any report ends the load with nothing kept.
TEST(NetworkLoader, ReportsProgressOverTheWholeLoadAndCancelsAtAnyReport) {
  TempDir dir;
  std::string mileage;
  std::string coordinates;
  for (int i = 0; i < 40000; ++i) {
    mileage += "C" + std::to_string(i) + " C" + std::to_string(i + 1) + " " + std::to_string(i % 97) + "\n";
    coordinates += "C" + std::to_string(i) + " 4000000 -7000000\n";
  }
  dir.Write("net.lat", coordinates);
  const std::string path = dir.Write("net.aaa", mileage);

  std::vector<std::uint64_t> seen;
  std::uint64_t total = 0;
  const LoadResult whole = LoadNetwork(path, [&](std::uint64_t done, std::uint64_t all) {
    if (total == 0) total = all;
    EXPECT_EQ(all, total);
    seen.push_back(done);
    return true;
  });
  ASSERT_EQ(whole.outcome, LoadOutcome::kLoaded);
  EXPECT_EQ(whole.network->CityCount(), 40001u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GE(total, 2 * (mileage.size() + coordinates.size()));
  EXPECT_EQ(seen.back(), total - total / 9);
  // Told while the network is built, between the mileage file's reading and the coordinates file's.
  const auto building = std::count_if(seen.begin(), seen.end(), [&](std::uint64_t done) {
    return done > mileage.size() && done < 2 * mileage.size();
  });
  EXPECT_GE(building, 3) << seen.size() << " reports";

  // Cancelled at the first report past each twelfth of the way (how many reports a stage gives depends on
  // how many cores take part), then told nothing more.
  for (int twelfth = 0; twelfth < 12; ++twelfth) {
    const std::uint64_t stopAt = seen.back() * static_cast<std::uint64_t>(twelfth) / 12;
    std::size_t afterCancel = 0;
    bool cancelledOnce = false;
    const LoadResult cancelled = LoadNetwork(path, [&](std::uint64_t done, std::uint64_t) {
      if (cancelledOnce) ++afterCancel;
      if (done >= stopAt) cancelledOnce = true;
      return !cancelledOnce;
    });
    EXPECT_EQ(cancelled.outcome, LoadOutcome::kCancelled) << twelfth;
    EXPECT_EQ(afterCancel, 0u) << "the load went on past the cancel";
    EXPECT_EQ(cancelled.network, nullptr);
    EXPECT_FALSE(cancelled.error);
  }
}

// Names from a small alphabet, many of them prefixes of others, so that which city a name finds depends on
// the order loading last named them; lines of every form the splitting rule knows.
std::string RandomLines(std::mt19937& random, int lines, bool coordinates) {
  const auto name = [&] {
    std::string text(1 + random() % 3, 'a');
    for (char& c : text) c = static_cast<char>('a' + random() % 3);
    return text;
  };
  std::string out;
  for (int i = 0; i < lines; ++i) {
    switch (random() % 16) {
      case 0:
        out += "\n";
        continue;
      case 1:
        out += " \t \r\n";
        continue;
      case 2:
        out += name() + "\n";  // one field
        continue;
      case 3:
        out += "\t" + name() + " " + name() + " *" + std::to_string(random() % 500) + " km\r\n";
        continue;
      default:
        break;
    }
    if (coordinates) {
      out += name() + " " + std::to_string(static_cast<int>(random() % 9000000) - 4500000) + "\t" +
             std::to_string(static_cast<int>(random() % 18000000) - 9000000) + "\n";
    } else {
      out += name() + " " + name() + " " + std::to_string(random() % 40) + "\n";
    }
  }
  return out;
}

TEST(NetworkLoader, GivesWhatAPlainLineByLineLoadGivesOnLargeFiles) {
  TempDir dir;
  std::mt19937 random(8);
  // Large enough that a loader splitting its work into parts has several.
  const std::string mileage = RandomLines(random, 60000, false);
  const std::string coordinates = RandomLines(random, 40000, true);
  dir.Write("net.lat", coordinates);
  const LoadResult loaded = LoadNetwork(dir.Write("net.aaa", mileage));
  ASSERT_EQ(loaded.outcome, LoadOutcome::kLoaded);
  ASSERT_NE(loaded.network, nullptr);

  const std::string_view coordinatesText = coordinates;
  const fuzz::PlainNetwork plain = fuzz::PlainLoad(mileage, &coordinatesText);
  const std::vector<City*>& cities = loaded.network->Cities();
  ASSERT_EQ(cities.size(), plain.list.size());
  for (std::size_t i = 0; i < cities.size(); ++i) {
    const City& city = *cities[i];
    const fuzz::PlainCity& expected = plain.cities[plain.list[i]];
    ASSERT_EQ(city.name, expected.name) << "list position " << i;
    EXPECT_EQ(city.latitude, expected.latitude) << city.name;
    EXPECT_EQ(city.longitude, expected.longitude) << city.name;
    ASSERT_EQ(city.roads.size(), expected.roads.size()) << city.name;
    for (std::size_t r = 0; r < city.roads.size(); ++r) {
      const fuzz::PlainRoad& want = expected.roads[r];
      ASSERT_EQ(city.roads[r]->to->name, plain.cities[want.to].name) << city.name << " road " << r;
      ASSERT_EQ(city.roads[r]->length, want.length) << city.name << " road " << r;
      ASSERT_EQ(city.roads[r]->forward, want.forward) << city.name << " road " << r;
    }
  }
  EXPECT_EQ(loaded.citiesPlaced, plain.placed);
  EXPECT_EQ(loaded.box.minLatitude, plain.box.minLatitude);
  EXPECT_EQ(loaded.box.maxLatitude, plain.box.maxLatitude);
  EXPECT_EQ(loaded.box.minLongitude, plain.box.minLongitude);
  EXPECT_EQ(loaded.box.maxLongitude, plain.box.maxLongitude);
}

}  // namespace
}  // namespace velmar
