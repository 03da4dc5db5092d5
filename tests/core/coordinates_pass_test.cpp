// Placing a whole coordinates file on all cores against the plain rule: every line in order through
// PlaceCity.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "network/coordinates_file.h"
#include "network/coordinates_line.h"
#include "network/coordinates_pass.h"
#include "network/line_ends.h"
#include "network/network.h"
#include "network/number_text.h"
#include "network/road_network_builder.h"
#include "platform/text_file_reader.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::TempDir;

// As numbers 0.0 and -0.0 compare equal, so the sign is taken from signbit and the digits from the
// absolute value. Differences beyond six decimals do not show in this text.
std::string Bits(double x) {
  return std::signbit(x) ? "-" + FormatFixed(std::fabs(x), 6) : FormatFixed(x, 6);  // -0 and 0 told apart
}

// Signs of zero count for the edges too: which of 0 and -0 stays as an edge can depend on the
// order in which the lines widened the box.
std::string Box(const BoundingBox& box) {
  return Bits(box.minLatitude) + " " + Bits(box.maxLatitude) + " " + Bits(box.minLongitude) + " " +
         Bits(box.maxLongitude);
}

struct PassCase {
  const char* what;
  bool prefixes;  // names that begin one another, so lines go through the prefix rule
};

class CoordinatesPass : public ::testing::TestWithParam<PassCase> {};

TEST_P(CoordinatesPass, PlacesAndWidensAsTheLinesInOrderWould) {
  // The fixed seed repeats the same files on every run. The generator lives outside the loop, so
  // each round still draws different ones.
  std::mt19937 random(3);
  // Exact names come from P1000 to P1299, so 3000 lines name many cities repeatedly. Prefix names
  // have none to three letters out of x, y and X: only 40 are possible, and one of them is empty.
  const auto name = [&](bool prefixes) {
    if (!prefixes) return "P" + std::to_string(1000 + random() % 300);
    std::string n;
    for (int k = static_cast<int>(random() % 4); k > 0; --k) n += "xyX"[random() % 3];
    return n;
  };
  for (int round = 0; round < 10; ++round) {
    std::string mileage;
    for (int i = 0; i < 200; ++i)
      mileage += name(GetParam().prefixes) + " " + name(GetParam().prefixes) + " 1\n";
    // Names that name no city, cities named twice or more, empty lines, zeros of both signs, odd numbers.
    std::string coordinates;
    for (int i = 0; i < 3000; ++i) {
      // Kind 0 is an empty line, 1 and 2 give latitudes of either zero, 3 and 4 odd longitudes, 5
      // a short name even among the exact ones, and 6 a tab after the name. The rest are ordinary
      // lines.
      const int kind = static_cast<int>(random() % 12);
      if (kind == 0) {
        coordinates += "\n";
        continue;
      }
      const std::string lat = kind == 1   ? "-0"
                              : kind == 2 ? "0"
                                          : std::to_string(static_cast<int>(random() % 2000) - 1000);
      const std::string lon = kind == 3   ? "1e5"
                              : kind == 4 ? "-0.0"
                                          : std::to_string(static_cast<int>(random() % 9000));
      coordinates +=
          name(GetParam().prefixes || kind == 5) + (kind == 6 ? "\t" : " ") + lat + " " + lon + "\n";
    }
    // Both networks come from the same text, so a city has the same id in each and the loop below
    // can compare them id by id.
    const auto plain = BuildRoadNetwork(mileage);
    const auto fast = BuildRoadNetwork(mileage);
    BoundingBox plainBox = BoundingBox::Empty();
    bool plainPlaced = false;
    ForEachTextLine(coordinates, [&](std::string_view line) {
      // Once set, the flag stays set: a later line that places nothing must not clear it.
      if (PlaceCity(line, *plain, plainBox)) plainPlaced = true;
    });
    BoundingBox fastBox = BoundingBox::Empty();
    // Lines for the same city then fall into different parts, and the outcome must still be the
    // one that the order of the lines gives.
    const bool fastPlaced = PlaceCities(coordinates, *fast, fastBox, 256);  // many parts
    EXPECT_EQ(fastPlaced, plainPlaced);
    EXPECT_EQ(Box(fastBox), Box(plainBox)) << GetParam().what << " round " << round;
    for (std::size_t id = 0; id < plain->CityCount(); ++id) {
      ASSERT_EQ(Bits(fast->CityById(id)->latitude), Bits(plain->CityById(id)->latitude))
          << plain->CityById(id)->name;
      ASSERT_EQ(Bits(fast->CityById(id)->longitude), Bits(plain->CityById(id)->longitude));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, CoordinatesPass,
                         ::testing::Values(PassCase{"exact names", false}, PassCase{"prefixes", true}),
                         [](const ::testing::TestParamInfo<PassCase>& info) {
                           // Test names may not contain spaces, as the descriptions do, so the
                           // index names the case: Case0 and Case1.
                           return "Case" + std::to_string(info.index);
                         });

// A file read a few bytes at a time places as its whole text, mended, does: pieces that end inside a line,
// inside a CR LF, at a lone CR, or inside the byte-order mark change nothing.
TEST(CoordinatesFile, PlacesInPiecesAsTheWholeTextDoes) {
  const std::string mileage = "Ab Ba 1\nA Cc 2\nCc Ab 3\nB A 1\n";  // names that begin one another
  struct FileCase {
    const char* what;
    std::string text;
  };
  // The byte-order mark is a literal of its own where "Ab" follows, because a hex escape takes in
  // every hex digit after it: "\xBFAb" would be read as one escape.
  const std::vector<FileCase> files = {
      {"line feeds", "Ab 100 200\nBa 300 400\nCc -5 7\nAb 900 901\n"},
      {"CR LF, no last line end", "Ab 100 200\r\nBa 300 400\r\nCc -5 7\r\nBa 1 2"},
      {"CR alone", "Ab 100 200\rBa 300 400\r\rCc -5 7\rAb 8 9\r"},
      {"mark and mixed ends",
       "\xEF\xBB\xBF"
       "Ab 1 2\r\n\rB 3 4\nNone 5 6\rCc 7 8\n\r\nA 9 10"},
      {"a mark alone", "\xEF\xBB\xBF"},
      {"long lines",
       std::string(40, 'x') + " 1 2\nAb " + std::string(30, '1') + " 3\r" + std::string(25, ' ') + "Cc 4 5"},
      {"empty", ""},
  };
  TempDir dir;
  for (const FileCase& file : files) {
    // Only this copy is mended. The file on disk gets the raw text, so the reading in pieces has
    // to cope with the line ends and the mark itself.
    std::string mended = file.text;
    MendLineEnds(mended);
    const auto whole = BuildRoadNetwork(mileage);
    BoundingBox wholeBox = BoundingBox::Empty();
    const bool wholePlaced = PlaceCities(mended, *whole, wholeBox);
    const std::string path = dir.Write("net.lat", file.text);
    // One byte at a time splits every CR LF and the mark. Eleven bytes end between the CR and the
    // LF of "Ab 100 200\r\n", and 64 hold some of the files whole.
    for (const std::size_t pieceBytes : {1, 4, 5, 7, 11, 64}) {
      // Each size starts from a new network, box and reader, since places left from the size
      // before would hide a line that was missed.
      const auto pieces = BuildRoadNetwork(mileage);
      BoundingBox box = BoundingBox::Empty();
      bool placed = false;
      platform::TextFileReader reader(path);
      // The result tells whether the reading reached its end, and `placed` whether a line placed a
      // city. So the empty file and the lone mark must return true as well.
      ASSERT_TRUE(PlaceCitiesFromFile(reader, *pieces, box, placed, pieceBytes, 4));
      EXPECT_EQ(placed, wholePlaced) << file.what << ", pieces of " << pieceBytes;
      EXPECT_EQ(Box(box), Box(wholeBox)) << file.what << ", pieces of " << pieceBytes;
      for (std::size_t id = 0; id < whole->CityCount(); ++id) {
        EXPECT_EQ(Bits(pieces->CityById(id)->latitude), Bits(whole->CityById(id)->latitude))
            << file.what << ", pieces of " << pieceBytes << ": " << whole->CityById(id)->name;
        EXPECT_EQ(Bits(pieces->CityById(id)->longitude), Bits(whole->CityById(id)->longitude));
      }
    }
  }
}

// Reading stopped part way places nothing more and says so.
TEST(CoordinatesFile, StopsWhenTheReadingIsStopped) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "A " + std::to_string(i) + " 1\n";
  const std::string path = dir.Write("net.lat", text);
  const auto network = BuildRoadNetwork("A B 1\n");
  platform::TextFileReader reader(path);
  reader.OnPiece([](std::uint64_t bytesRead) { return bytesRead < 100000; });
  BoundingBox box = BoundingBox::Empty();
  bool placed = false;
  EXPECT_FALSE(PlaceCitiesFromFile(reader, *network, box, placed, 4096));
  EXPECT_LT(network->FindCity("A")->latitude, 19999 * 0.00001);  // not the last line's
}

TEST(ReadReal, PlainDecimalsReadAsTheStandardReaderReadsThem) {
  // Besides plain decimals, these hold text that stops being a number part way ("12abc" reads as
  // 12), exponent, hex and named forms, more digits than a double keeps, and texts with no number
  // at all, for which strtod returns 0.
  const std::vector<std::string> texts = {
      "0",          "-0",   "+12",   "4265000",
      "-7376000.5", "1.",   ".5",    "-.25",
      "12abc",      "12,5", "1e5",   "0x1p3",
      "inf",        "-nan", "1.5.3", "99999999999999999999999",
      "",           "-",    "+",     "0.1000000000000000055511151231257827"};
  for (const std::string& text : texts) {
    const double want = std::strtod(text.c_str(), nullptr);
    const double got = ReadReal(text);
    // NaN is unequal even to itself, so it needs a check of its own.
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got)) << text;
    } else {
      // The two checks complete each other: the text tells -0 from 0, and the plain comparison
      // sees differences beyond six decimals.
      EXPECT_EQ(Bits(got), Bits(want)) << text;
      EXPECT_EQ(got, want) << text;
    }
  }
  std::mt19937 random(9);
  for (int i = 0; i < 20000; ++i) {
    std::string text = random() % 3 == 0 ? "-" : "";
    // Counting down to 0 inclusive gives 1 to 12 digits here and 1 to 20 after the point. Up to 32
    // digits are more than a double holds, so the rounding has to agree too.
    for (int d = static_cast<int>(random() % 12); d >= 0; --d) text += static_cast<char>('0' + random() % 10);
    if (random() % 2) {
      text += '.';
      for (int d = static_cast<int>(random() % 20); d >= 0; --d)
        text += static_cast<char>('0' + random() % 10);
    }
    ASSERT_EQ(ReadReal(text), std::strtod(text.c_str(), nullptr)) << text;
  }
}

}  // namespace
}  // namespace velmar
