// Small random mileage texts for checking the connectivity and spanning-tree runs against plain references:
// several parts, parallel roads, roads from a city to itself and lengths below zero.
#pragma once

#include <random>
#include <string>

namespace velmar::testing {

inline std::string RandomMileage(unsigned seed) {
  std::mt19937 random(seed);
  const int cityCount = std::uniform_int_distribution<int>(1, 22)(random);
  const int roadCount = std::uniform_int_distribution<int>(0, 2 * cityCount)(random);
  std::uniform_int_distribution<int> anyCity(0, cityCount - 1);
  const auto name = [](int i) { return "C" + std::string(i < 10 ? "0" : "") + std::to_string(i); };
  // The cities before the first road line are lone: each its own part.
  std::string mileage = name(0) + " " + name(0) + " 1\n";
  for (int r = 0; r < roadCount; ++r) {
    const int a = anyCity(random);
    const int b = random() % 8 == 0 ? a : anyCity(random);
    const std::string line =
        name(a) + " " + name(b) + " " + std::to_string(static_cast<int>(random() % 13) - 3) + "\n";
    mileage += line;
    if (random() % 6 == 0) mileage += line;  // a parallel road
  }
  for (int i = 0; i < cityCount; ++i) {
    if (random() % 5 == 0)
      mileage += name(i) + " " + name(i) + " 2\n";  // a city whose only road is to itself
  }
  return mileage;
}

}  // namespace velmar::testing
