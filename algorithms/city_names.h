// The cities' names copied into one buffer, by city id: rows derived from a run read them after the network
// may have gone (another Open), and a million names cost their bytes and an offset each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "network/network.h"

namespace velmar {

class CityNames {
 public:
  explicit CityNames(const Network& network) {
    const std::size_t count = network.CityCount();
    ends_.reserve(count);
    for (std::size_t id = 0; id < count; ++id) {
      bytes_ += network.CityById(id)->name;
      ends_.push_back(bytes_.size());
    }
    bytes_.shrink_to_fit();
  }

  // "" for an id past the last city.
  std::string_view Name(std::size_t id) const {
    if (id >= ends_.size()) return {};
    const std::size_t begin = id == 0 ? 0 : static_cast<std::size_t>(ends_[id - 1]);
    return std::string_view(bytes_).substr(begin, static_cast<std::size_t>(ends_[id]) - begin);
  }

 private:
  std::string bytes_;
  std::vector<std::uint64_t> ends_;
};

}  // namespace velmar
