// Mileage texts that tests generate: random networks with ties, parallel and self roads, long chains, stars.
#pragma once

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace velmar::testing {

// Fixed-width names, so that no name is a prefix of another.
inline std::string NumberedName(char letter, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%c%06d", letter, n);
  return name;
}

struct PlannedRoad {
  int a;
  int b;
  int length;
};

struct RandomNetwork {
  int cities = 0;
  std::vector<PlannedRoad> roads;
  std::string Mileage() const {
    std::string text;
    for (const PlannedRoad& r : roads)
      text += NumberedName('R', r.a) + " " + NumberedName('R', r.b) + " " + std::to_string(r.length) + "\n";
    return text;
  }
};

// Cities 0 .. cities-1 (those that no road names do not exist); lengths from 1 to maxLength, so many are
// equal.
inline RandomNetwork MakeRandomNetwork(std::mt19937& random, int cities, int roads, int maxLength) {
  RandomNetwork network;
  network.cities = cities;
  std::uniform_int_distribution<int> city(0, cities - 1);
  std::uniform_int_distribution<int> length(1, maxLength);
  for (int i = 0; i < roads; ++i) network.roads.push_back({city(random), city(random), length(random)});
  return network;
}

// C000000 - C000001 - ... - C(n-1), each road 1 mile.
inline std::string ChainMileage(int cities) {
  std::string text;
  text.reserve(static_cast<std::size_t>(cities) * 19);
  for (int i = 0; i + 1 < cities; ++i) text += NumberedName('C', i) + " " + NumberedName('C', i + 1) + " 1\n";
  return text;
}

// A hub joined to `leaves` cities S000000 ..., each road `length` miles.
inline std::string StarMileage(int leaves, int length) {
  std::string text;
  for (int i = 0; i < leaves; ++i)
    text += "Hub " + NumberedName('S', i) + " " + std::to_string(length) + "\n";
  return text;
}

}  // namespace velmar::testing
