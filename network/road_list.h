// A city's road list: a run of the network's array of road entries, read as pointers to the entries.
#pragma once

#include <cstddef>
#include <iterator>

#include "network/road.h"

namespace velmar {

// Presents the entries between two addresses as a random-access sequence whose elements are the
// entries' own addresses, so loops work on the entries in place and copy none. The list is just
// two pointers and owns nothing: it holds good only while the array stays where it is. Iterator
// arithmetic counts entries, not bytes.
class RoadList {
 public:
  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Road*;
    using difference_type = std::ptrdiff_t;
    using pointer = Road* const*;
    using reference = Road*;

    iterator() = default;
    explicit iterator(Road* at) : at_(at) {}
    // Gives the address by value, as no array of pointers exists to refer to: assigning through
    // the iterator cannot reorder entries.
    Road* operator*() const { return at_; }
    Road* operator[](difference_type n) const { return at_ + n; }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) { return iterator(at_++); }
    iterator& operator--() {
      --at_;
      return *this;
    }
    iterator operator--(int) { return iterator(at_--); }
    iterator& operator+=(difference_type n) {
      at_ += n;
      return *this;
    }
    iterator& operator-=(difference_type n) {
      at_ -= n;
      return *this;
    }
    friend iterator operator+(iterator i, difference_type n) { return i += n; }
    friend iterator operator+(difference_type n, iterator i) { return i += n; }
    friend iterator operator-(iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(iterator a, iterator b) { return a.at_ - b.at_; }
    // Compares addresses, so both iterators must come from the same array.
    friend auto operator<=>(iterator a, iterator b) = default;

   private:
    Road* at_ = nullptr;
  };

  RoadList() = default;
  RoadList(Road* first, Road* last) : first_(first), last_(last) {}

  iterator begin() const { return iterator(first_); }
  iterator end() const { return iterator(last_); }
  std::size_t size() const { return static_cast<std::size_t>(last_ - first_); }
  bool empty() const { return first_ == last_; }
  Road* operator[](std::size_t i) const { return first_ + i; }
  Road* front() const { return first_; }
  // Like front(), needs a non-empty list: with first_ == last_ there is no entry before last_.
  Road* back() const { return last_ - 1; }

 private:
  Road* first_ = nullptr;
  Road* last_ = nullptr;
};

}  // namespace velmar
