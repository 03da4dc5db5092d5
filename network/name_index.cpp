/*
 * Keeps names in a tree whose edges carry runs of bytes, so a lookup follows its text down instead
 * of scanning the names. Touch writes its city as newest into the nodes it passes, adding a leaf
 * or splitting an edge where the name leaves the tree. NewestWithPrefix reads that field where the
 * prefix ends, while Exact needs a node ending precisely at the name. The cities are not owned
 * here.
 */
#include "network/name_index.h"

#include <algorithm>

#include "network/city.h"

namespace velmar {
namespace {

unsigned char FirstByte(std::string_view text) {
  return static_cast<unsigned char>(text.front());
}

std::size_t CommonPrefixLength(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

}  // namespace

NameIndex::NameIndex() : root_(std::make_unique<Node>()) {}
NameIndex::~NameIndex() {
  // Tear the tree down without recursion: a long run of single-child nodes must not exhaust the stack.
  std::vector<std::unique_ptr<Node>> pending;
  pending.push_back(std::move(root_));
  while (!pending.empty()) {
    std::unique_ptr<Node> node = std::move(pending.back());
    pending.pop_back();
    // The children leave before the node dies, so its own destructor finds only null pointers.
    for (auto& child : node->children) pending.push_back(std::move(child));
  }
}

NameIndex::Node* NameIndex::Child(const Node& node, unsigned char first) {
  const auto it = std::lower_bound(
      node.children.begin(), node.children.end(), first,
      [](const std::unique_ptr<Node>& c, unsigned char b) { return FirstByte(c->label) < b; });
  // Siblings never share a first byte, since Touch splits the edge instead, so one candidate is
  // enough.
  return it != node.children.end() && FirstByte((*it)->label) == first ? it->get() : nullptr;
}

void NameIndex::Touch(City* city) {
  std::string_view rest = city->name;
  Node* node = root_.get();
  node->newest = city;
  while (!rest.empty()) {
    const unsigned char first = FirstByte(rest);
    auto it = std::lower_bound(
        node->children.begin(), node->children.end(), first,
        [](const std::unique_ptr<Node>& c, unsigned char b) { return FirstByte(c->label) < b; });
    if (it == node->children.end() || FirstByte((*it)->label) != first) {
      auto leaf = std::make_unique<Node>();
      leaf->label = std::string(rest);
      leaf->exact = city;
      leaf->newest = city;
      // Inserting at the lower bound keeps the children sorted for the binary searches.
      node->children.insert(it, std::move(leaf));
      return;
    }
    Node* child = it->get();
    const std::size_t common = CommonPrefixLength(child->label, rest);
    // With "Berlin" stored, touching "Bern" shares 3 bytes: the middle node gets "Ber", the old
    // child keeps "lin", and the next round adds a leaf "n".
    if (common < child->label.size()) {
      // Split the edge: a new inner node takes the common part and keeps the old child below it.
      auto middle = std::make_unique<Node>();
      middle->label = child->label.substr(0, common);
      middle->newest = child->newest;
      std::unique_ptr<Node> old = std::move(*it);
      old->label.erase(0, common);
      middle->children.push_back(std::move(old));
      *it = std::move(middle);
      child = it->get();
    }
    child->newest = city;
    rest.remove_prefix(common);
    node = child;
  }
  // Reached when the name ends on a node: one touched before, a prefix of longer names, or the
  // root for an empty name.
  node->exact = city;
}

City* NameIndex::NewestWithPrefix(std::string_view prefix) const {
  const Node* node = root_.get();
  while (!prefix.empty()) {
    const Node* child = Child(*node, FirstByte(prefix));
    if (child == nullptr) return nullptr;
    const std::size_t common = CommonPrefixLength(child->label, prefix);
    if (common == prefix.size()) return child->newest;  // the prefix ends on or inside this edge
    if (common < child->label.size()) return nullptr;   // they part inside the edge
    prefix.remove_prefix(common);
    node = child;
  }
  return node->newest;
}

City* NameIndex::Exact(std::string_view name) const {
  const Node* node = root_.get();
  while (!name.empty()) {
    const Node* child = Child(*node, FirstByte(name));
    // The whole label must match; a name ending inside an edge has no node.
    if (child == nullptr || !name.starts_with(child->label)) return nullptr;
    name.remove_prefix(child->label.size());
    node = child;
  }
  // Still null on a node made only by a split.
  return node->exact;
}

}  // namespace velmar
