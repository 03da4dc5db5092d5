// The hash of a city name, extended byte by byte, so that the hashes of all prefixes of a name cost one pass.
#pragma once

#include <cstdint>
#include <string_view>

namespace velmar {

class NameHash {
 public:
  void Add(unsigned char byte) { state_ = (state_ ^ byte) * 0x100000001B3ULL; }
  void Add(std::string_view text) {
    for (const char c : text) Add(static_cast<unsigned char>(c));
  }
  // The hash of the bytes added so far, well mixed in every bit.
  std::uint64_t Value() const {
    std::uint64_t z = state_ + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_ = 0xCBF29CE484222325ULL;
};

inline std::uint64_t HashName(std::string_view name) {
  NameHash hash;
  hash.Add(name);
  return hash.Value();
}

}  // namespace velmar
