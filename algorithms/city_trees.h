// The trees Kruskal's forest grows from, by city id: a union-find with the weights of its roots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmar {

// Each city's parent towards its tree's root and, at a root, the tree's weight (1 for a lone city), side by
// side in one array, so that a step reads one place per city.
class CityTrees {
 public:
  static constexpr std::uint32_t kRoot = UINT32_MAX;

  // Every one of count cities a tree of its own.
  void Reset(std::size_t count) { cities_.assign(count, {kRoot, 1}); }

  // The union-find step on a road's two cities (from: the city whose road list holds the entry): true when
  // they lay in different trees, which it then joins. Paths are compressed on both sides; the heavier root
  // wins, and on equal weights the root of the from city.
  bool Join(std::uint32_t from, std::uint32_t to);

  std::uint32_t Parent(std::uint32_t city) const { return cities_[city].parent; }
  std::int32_t Weight(std::uint32_t root) const { return cities_[root].weight; }
  // For building trees by hand.
  void Set(std::uint32_t city, std::uint32_t parent, std::int32_t weight) {
    cities_[city] = {parent, weight};
  }
  // Asks for the records a Join of the city will read first.
  void Prefetch(std::uint32_t city) const { __builtin_prefetch(&cities_[city]); }

 private:
  std::uint32_t RootOf(std::uint32_t city) const;
  void CompressPath(std::uint32_t city, std::uint32_t root);

  struct Node {
    std::uint32_t parent;
    std::int32_t weight;  // twice the cities less one, the way the trees are weighed
  };
  std::vector<Node> cities_;
};

}  // namespace velmar
