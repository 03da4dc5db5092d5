#include "algorithms/city_trees.h"

namespace velmar {

std::uint32_t CityTrees::RootOf(std::uint32_t city) const {
  while (cities_[city].parent != kRoot) city = cities_[city].parent;
  return city;
}

void CityTrees::CompressPath(std::uint32_t city, std::uint32_t root) {
  while (city != root) {
    const std::uint32_t up = cities_[city].parent;
    cities_[city].parent = root;
    city = up;
  }
}

bool CityTrees::Join(std::uint32_t from, std::uint32_t to) {
  const std::uint32_t r1 = RootOf(from);
  const std::uint32_t r2 = RootOf(to);
  CompressPath(from, r1);
  CompressPath(to, r2);
  if (r1 == r2) return false;
  std::int32_t& w1 = cities_[r1].weight;
  std::int32_t& w2 = cities_[r2].weight;
  if (w2 > w1) {
    w2 = w1 + w2 + 1;
    cities_[r1].parent = r2;
  } else {
    w1 = w1 + w2 + 1;
    cities_[r2].parent = r1;
  }
  return true;
}

}  // namespace velmar
