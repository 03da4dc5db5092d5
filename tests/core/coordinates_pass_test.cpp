// Placing a whole coordinates file on all cores against the plain rule: every line in order through
// PlaceCity.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "network/coordinates_line.h"
#include "network/coordinates_pass.h"
#include "network/network.h"
#include "network/number_text.h"
#include "network/road_network_builder.h"

namespace velmar {
namespace {

std::string Bits(double x) {
  return std::signbit(x) ? "-" + FormatFixed(std::fabs(x), 6) : FormatFixed(x, 6);  // -0 and 0 told apart
}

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
  std::mt19937 random(3);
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
    const auto plain = BuildRoadNetwork(mileage);
    const auto fast = BuildRoadNetwork(mileage);
    BoundingBox plainBox = BoundingBox::Empty();
    bool plainPlaced = false;
    ForEachTextLine(coordinates, [&](std::string_view line) {
      if (PlaceCity(line, *plain, plainBox)) plainPlaced = true;
    });
    BoundingBox fastBox = BoundingBox::Empty();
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
                           return "Case" + std::to_string(info.index);
                         });

TEST(ReadReal, PlainDecimalsReadAsTheStandardReaderReadsThem) {
  const std::vector<std::string> texts = {
      "0",          "-0",   "+12",   "4265000",
      "-7376000.5", "1.",   ".5",    "-.25",
      "12abc",      "12,5", "1e5",   "0x1p3",
      "inf",        "-nan", "1.5.3", "99999999999999999999999",
      "",           "-",    "+",     "0.1000000000000000055511151231257827"};
  for (const std::string& text : texts) {
    const double want = std::strtod(text.c_str(), nullptr);
    const double got = ReadReal(text);
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got)) << text;
    } else {
      EXPECT_EQ(Bits(got), Bits(want)) << text;
      EXPECT_EQ(got, want) << text;
    }
  }
  std::mt19937 random(9);
  for (int i = 0; i < 20000; ++i) {
    std::string text = random() % 3 == 0 ? "-" : "";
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
