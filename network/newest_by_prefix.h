// Over a fixed set of names: which name, of those touched, was touched last among the names that begin with
// a given one of the set. The names that begin with a name lie together right after it in sorted order, so
// each question is the largest touch time over a range, answered by a tree of maxima in logarithmic time,
// however long the names are and however deep they nest (A, AA, AAA, ...).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace velmar {

class NewestByPrefix {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  // numbers: the set's names by number (each once, every number below limit); name gives a number's bytes.
  // check, when given, is called every few thousand steps of the sorting and may throw to stop it.
  NewestByPrefix(std::vector<std::uint32_t> numbers, std::uint32_t limit,
                 const std::function<std::string_view(std::uint32_t)>& name,
                 const std::function<void()>& check = {});

  // Makes the number's name the one touched last.
  void Touch(std::uint32_t number);
  // The number of the name touched last among those that begin with this number's name (itself included);
  // kNone when none of them was touched.
  std::uint32_t Newest(std::uint32_t number) const;
  // Whether this number's name is the one touched last of all.
  bool IsNewest(std::uint32_t number) const;

 private:
  std::vector<std::uint32_t> sorted_;   // the numbers by name
  std::vector<std::uint32_t> rank_;     // by number: the place in sorted_
  std::vector<std::uint32_t> end_;      // by place: the first place whose name does not begin with this one
  std::vector<std::uint64_t> touched_;  // by place: when it was touched last, 0 for never
  std::vector<std::uint32_t> tree_;     // the place touched last in each node's range; leaves at size..2*size
  std::size_t size_ = 0;
  std::uint64_t clock_ = 0;

  std::uint32_t Later(std::uint32_t a, std::uint32_t b) const;
};

}  // namespace velmar
