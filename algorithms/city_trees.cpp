/*
 * Joins trees by finding both roots, pointing the cities on the two paths straight at them, then
 * hanging the lighter root below the other.
 */
#include "algorithms/city_trees.h"

namespace velmar {

std::uint32_t CityTrees::RootOf(std::uint32_t city) const {
  while (!IsRoot(cities_[city])) city = cities_[city];
  return city;
}

void CityTrees::CompressPath(std::uint32_t city, std::uint32_t root) {
  while (city != root) {
    const std::uint32_t up = cities_[city];
    cities_[city] = root;
    city = up;
  }
}

bool CityTrees::Join(std::uint32_t from, std::uint32_t to) {
  const std::uint32_t r1 = RootOf(from);
  const std::uint32_t r2 = RootOf(to);
  CompressPath(from, r1);
  CompressPath(to, r2);
  if (r1 == r2) return false;
  const std::uint32_t w1 = cities_[r1] & ~kRootMark;
  const std::uint32_t w2 = cities_[r2] & ~kRootMark;
  if (w2 > w1) {
    // Two lone cities give 1 + 1 + 1 = 3, and a third makes it 3 + 1 + 1 = 5.
    cities_[r2] = kRootMark | (w1 + w2 + 1);
    cities_[r1] = r2;
  } else {
    cities_[r1] = kRootMark | (w1 + w2 + 1);
    cities_[r2] = r1;
  }
  return true;
}

}  // namespace velmar
