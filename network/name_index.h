// Finds the most recently named city whose name begins with a given text, in time linear in the text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmar {

struct City;

// A radix tree of the city names. Each node remembers the city last touched in its subtree; since every touch
// makes a city the most recent of all, that is the most recent city among the names below the node.
class NameIndex {
 public:
  NameIndex();
  ~NameIndex();
  NameIndex(const NameIndex&) = delete;
  NameIndex& operator=(const NameIndex&) = delete;

  // Makes the city (added if new) the most recently named one.
  void Touch(City* city);
  // The most recently touched city whose name begins with the prefix; null if none.
  City* NewestWithPrefix(std::string_view prefix) const;
  // The city of exactly this name; null if none.
  City* Exact(std::string_view name) const;

 private:
  struct Node {
    std::string label;                            // the bytes on the edge into this node
    std::vector<std::unique_ptr<Node>> children;  // sorted by the first byte of their labels
    City* exact = nullptr;
    City* newest = nullptr;
  };
  static Node* Child(const Node& node, unsigned char first);

  std::unique_ptr<Node> root_;
};

}  // namespace velmar
