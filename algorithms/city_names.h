// The cities' names copied by city id: rows derived from a run read them after the network may have gone
// (another Open). Names of up to 31 bytes, as most are, stand in slots of one width, so that a name read in
// a random order of cities costs one cache miss; longer ones are found through their end offsets. A slot is
// as wide as the longest name, a shorter name padded with zero bytes, unless some name holds a zero byte:
// then the slot's first byte holds the name's length.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/network.h"

namespace velmar {

class CityNames {
 public:
  CityNames() = default;
  // Only the given cities' names (ids in increasing order, each once): for rows that name a few cities of a
  // large network. A name asked for another city is "".
  CityNames(const Network& network, std::vector<std::uint32_t> ids) : ids_(std::move(ids)) {
    for (const std::uint32_t id : ids_) {
      bytes_ += network.CityById(id)->name;
      ends_.push_back(bytes_.size());
    }
  }
  explicit CityNames(const Network& network) {
    const std::size_t count = network.CityCount();
    std::size_t total = 0;
    std::size_t longest = 0;
    bool zeroByte = false;
    for (std::size_t id = 0; id < count; ++id) {
      const std::string& name = network.CityById(id)->name;
      total += name.size();
      longest = std::max(longest, name.size());
      if (longest < kLongName && !zeroByte) zeroByte = name.find('\0') != std::string::npos;
    }
    if (longest < kLongName) {
      // A slot: the name padded with zero bytes, or its length in the first byte and then the name.
      lengthByte_ = zeroByte;
      width_ = std::max<std::size_t>(1, longest + (lengthByte_ ? 1 : 0));
      slots_ = count;
      bytes_.assign(count * width_, '\0');
      for (std::size_t id = 0; id < count; ++id) {
        const std::string& name = network.CityById(id)->name;
        char* slot = bytes_.data() + id * width_;
        if (lengthByte_) *slot++ = static_cast<char>(name.size());
        std::memcpy(slot, name.data(), name.size());
      }
      return;
    }
    bytes_.reserve(total);
    ends_.reserve(count);
    for (std::size_t id = 0; id < count; ++id) {
      bytes_ += network.CityById(id)->name;
      ends_.push_back(bytes_.size());
    }
  }

  // "" for an id past the last city.
  std::string_view Name(std::size_t id) const {
    if (!ids_.empty()) {
      const auto at = std::lower_bound(ids_.begin(), ids_.end(), id);
      if (at == ids_.end() || *at != id) return {};
      id = static_cast<std::size_t>(at - ids_.begin());
    }
    if (width_ != 0) {
      if (id >= slots_) return {};
      const char* slot = bytes_.data() + id * width_;
      if (lengthByte_) return std::string_view(slot + 1, static_cast<unsigned char>(slot[0]));
      // No name holds a zero byte: the padding is the zero bytes at the slot's end, mostly none or a few.
      std::size_t size = width_;
      while (size > 0 && slot[size - 1] == '\0') --size;
      return std::string_view(slot, size);
    }
    if (id >= ends_.size()) return {};
    const std::size_t begin = id == 0 ? 0 : static_cast<std::size_t>(ends_[id - 1]);
    return std::string_view(bytes_).substr(begin, static_cast<std::size_t>(ends_[id]) - begin);
  }
  // Asks for the memory Name(id) will read first, for a city of every-city names in slots.
  void Prefetch(std::size_t id) const {
    if (width_ != 0 && ids_.empty() && id < slots_) {
      // Both ends: a slot of an odd width may run into the next line.
      __builtin_prefetch(bytes_.data() + id * width_);
      __builtin_prefetch(bytes_.data() + id * width_ + width_ - 1);
    }
  }

 private:
  static constexpr std::size_t kLongName = 32;

  std::vector<std::uint32_t> ids_;  // the cities named, when only some are; empty: every city, by id
  std::size_t width_ = 0;    // the slots' width; 0: the names run together, ends_ marking where each ends
  std::size_t slots_ = 0;    // the names in slots
  bool lengthByte_ = false;  // a slot begins with its name's length (some name holds a zero byte)
  std::string bytes_;
  std::vector<std::uint64_t> ends_;
};

}  // namespace velmar
