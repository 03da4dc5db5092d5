// Splitting mileage lines, reading numbers and coordinates the same in every locale, and the coordinates
// path.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "network/coordinates_line.h"
#include "network/number_text.h"
#include "network/road_line.h"

namespace velmar {
namespace {

struct SplitCase {
  std::string line;
  std::string first;
  std::string second;
  int length;
};

TEST(SplitRoadLine, GivesEveryLineTwoNamesAndALength) {
  const std::vector<SplitCase> cases = {
      {"W1 W2 12", "W1", "W2", 12},
      {"W1 W2 12 W4", "W1", "W2", 12},
      {"W1 W2 ", "W1", "W2", 0},
      {"W1 W2", "W1", "", 0},  // the length is read from "W2"
      {"Boston 42", "Boston", "", 42},
      {"W1", "", "", 0},
      {"17", "", "", 17},
      {"   \t ", "", "", 0},
      {"  \t Boston\t\t Albany   170 miles", "Boston", "Albany", 170},
      {"Boston Albany *274", "Boston", "Albany", 171},
      {"Boston Albany * 100", "Boston", "Albany", 63},  // atoi skips the blank after the star
      {"Boston Albany *1", "Boston", "Albany", 1},
      {"Boston Albany *-8", "Boston", "Albany", -4},
      {"Boston Albany -12", "Boston", "Albany", -12},
      {"Boston Albany +7x", "Boston", "Albany", 7},
      {"Boston Albany twelve", "Boston", "Albany", 0},
      {"Boston Albany\r", "Boston", "", 0},
      {"A B 99999999999", "A", "B", std::numeric_limits<std::int32_t>::max()},
      {"A B -99999999999999999999999", "A", "B", std::numeric_limits<std::int32_t>::min()},
      {"A B *3000000000", "A", "B", 1875000000},  // the kilometres are read wide, then converted
      {"A B *99999999999", "A", "B", std::numeric_limits<std::int32_t>::max()},
      {std::string("A\0x B 5", 7), std::string("A\0x", 3), "B", 5},
  };
  for (const SplitCase& c : cases) {
    const RoadLine road = SplitRoadLine(c.line);
    EXPECT_EQ(road.firstName, c.first) << c.line;
    EXPECT_EQ(road.secondName, c.second) << c.line;
    EXPECT_EQ(road.length, c.length) << c.line;
  }
}

TEST(HoldsRoad, OnlyALineWithSomethingBesidesWhiteSpaceDescribesARoad) {
  struct Case {
    std::string line;
    bool holdsRoad;
  };
  const std::vector<Case> cases = {
      {"", false},       {" ", false}, {"\t", false},      {"  \t \t", false}, {"\r", false},
      {" \v\f ", false}, {"W1", true}, {" W1 W2 3", true}, {"\t17", true},     {std::string("\0", 1), true},
      {"\t\t*", true},
  };
  for (const Case& c : cases) EXPECT_EQ(HoldsRoad(c.line), c.holdsRoad) << '"' << c.line << '"';
}

struct CoordinatesCase {
  std::string line;
  std::string name;
  double latitude;
  double longitude;
};

TEST(SplitCoordinatesLine, ReadsHundredThousandthsOfADegree) {
  const std::vector<CoordinatesCase> cases = {
      {"Albany 4265000 -7376000", "Albany", 42.65, -73.76},
      {"Albany\t4265000\t-7376000 trailing", "Albany", 42.65, -73.76},
      {"Albany 4.265e6 -7376000.5", "Albany", 42.65, -73.760005},
      {"Albany 4265000", "Albany", 0.0, 42.65},  // one number: it is the longitude text
      // A leading blank leaves the name empty; the numbers then come from "Albany" and "1 2".
      {" Albany 1 2", "", 0.0, 0.00001},
      {"", "", 0.0, 0.0},
  };
  for (const CoordinatesCase& c : cases) {
    const CoordinatesLine line = SplitCoordinatesLine(c.line);
    EXPECT_EQ(line.name, c.name) << c.line;
    EXPECT_NEAR(line.latitude, c.latitude, 1e-9) << c.line;
    EXPECT_NEAR(line.longitude, c.longitude, 1e-9) << c.line;
  }
}

// A user's locale must change neither how numbers are read nor how coordinates are printed. Only a locale
// whose decimal mark really is a comma shows that; without one the test says so instead of passing.
TEST(NumberText, IgnoresACommaDecimalLocale) {
  const char* comma = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "fr_FR"}) {
    if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
      comma = name;
      break;
    }
  }
  struct BackToC {
    ~BackToC() { std::setlocale(LC_ALL, "C"); }
  } backToC;
  if (comma == nullptr)
    GTEST_SKIP() << "no comma-decimal locale is installed (tools/setup.sh makes de_DE.UTF-8)";
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",") << comma;
  EXPECT_DOUBLE_EQ(ReadReal("42.65"), 42.65) << comma;
  EXPECT_DOUBLE_EQ(ReadReal("42,65"), 42.0) << comma;  // a comma ends the number, as in the C locale
  EXPECT_EQ(FormatFixed2(42.65), "42.65") << comma;
  EXPECT_EQ(FormatFixed2(-73.755), "-73.75") << comma;  // -73.755 is stored just above -73.755
}

TEST(NumberText, FormatsLikePercentThreePointTwoF) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0.0, "0.00"},
      {42.65, "42.65"},
      {-0.004, "-0.00"},
      {1e20, "100000000000000000000.00"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatFixed2(value), text) << value;
  EXPECT_EQ(FormatFixed2(std::nan("")), "nan");
}

TEST(NumberText, ReadsRealsAsAtofDoes) {
  EXPECT_DOUBLE_EQ(ReadReal("  -12.5e1xyz"), -125.0);
  EXPECT_DOUBLE_EQ(ReadReal("0x10"), 16.0);
  EXPECT_DOUBLE_EQ(ReadReal("abc"), 0.0);
  EXPECT_TRUE(std::isinf(ReadReal("1e999")));
  EXPECT_TRUE(std::isnan(ReadReal("nan")));
  EXPECT_DOUBLE_EQ(ReadReal(std::string("7\0"
                                        "5",
                                        3)),
                   7.0);
}

struct PathCase {
  std::string mileage;
  std::string coordinates;
};

TEST(CoordinatesPath, CutsOnlyTheFileNameAtItsFirstDot) {
  const std::vector<PathCase> cases = {
      {"/home/ann/maps/usa.aaa", "/home/ann/maps/usa.lat"},
      {"./short.aaa", "./short.lat"},
      {"/home/ann/.maps/usa.aaa", "/home/ann/.maps/usa.lat"},
      {"/home/ann/my.maps/usa.aaa", "/home/ann/my.maps/usa.lat"},
      {"/maps/usa.old.aaa", "/maps/usa.lat"},
      {"/maps/usa", "/maps/usa.lat"},
      {"usa", "usa.lat"},
      {"usa.aaa", "usa.lat"},
      {"/maps/.aaa", "/maps/.lat"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(CoordinatesPathFor(c.mileage), c.coordinates) << c.mileage;
}

}  // namespace
}  // namespace velmar
