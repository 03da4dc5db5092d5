// The trees Kruskal's forest grows from, by city id: a union-find with the weights of its roots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmar {

// Each city's parent towards its tree's root or, at a root, the tree's weight (1 for a lone city) marked as
// a root's, in one 32-bit place per city: a million cities' trees take 4 MB, and a step reads one place per
// city.
class CityTrees {
 public:
  static constexpr std::uint32_t kRoot = UINT32_MAX;

  // Every one of count cities a tree of its own.
  void Reset(std::size_t count) { cities_.assign(count, kRootMark | 1); }

  // The union-find step on a road's two cities (from: the city whose road list holds the entry): true when
  // they lay in different trees, which it then joins. Paths are compressed on both sides; the heavier root
  // wins, and on equal weights the root of the from city.
  bool Join(std::uint32_t from, std::uint32_t to);

  std::uint32_t Parent(std::uint32_t city) const { return IsRoot(cities_[city]) ? kRoot : cities_[city]; }
  // Twice the cities less one, the way the trees are weighed.
  std::int32_t Weight(std::uint32_t root) const {
    return static_cast<std::int32_t>(cities_[root] & ~kRootMark);
  }
  // For building trees by hand: a city below another keeps no weight.
  void Set(std::uint32_t city, std::uint32_t parent, std::int32_t weight) {
    cities_[city] = parent == kRoot ? kRootMark | static_cast<std::uint32_t>(weight) : parent;
  }
  // Asks for the records a Join of the city will read first.
  void Prefetch(std::uint32_t city) const { __builtin_prefetch(&cities_[city]); }

 private:
  // A root's place holds its weight with the top bit set; a weight stays below it, as it is less than twice
  // the cities and a city id is below 2^31 wherever a network fits in memory.
  static constexpr std::uint32_t kRootMark = 0x80000000u;
  static bool IsRoot(std::uint32_t place) { return (place & kRootMark) != 0; }
  std::uint32_t RootOf(std::uint32_t city) const;
  void CompressPath(std::uint32_t city, std::uint32_t root);

  std::vector<std::uint32_t> cities_;
};

}  // namespace velmar
