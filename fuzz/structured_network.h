// The window fuzzer's structured inputs: a few bytes that describe a whole network (a star of N roads, a
// chain, a grid, names that begin one another in many lengths, long names), so that the fuzzer reaches
// shapes and sizes that raw text of a few kilobytes never spells out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmar::fuzz {

// A structured input starts with this byte (after the choices byte); raw inputs never need it there.
inline constexpr char kStructuredMark = '\xfe';

struct StructuredFiles {
  std::string mileage;
  std::string coordinates;
  bool hasCoordinates = false;
};

// Bytes after the mark: shape, count (two bytes), name style, then any bytes, read in turn as the lengths
// and the coordinates (again from the start when they run out).
inline StructuredFiles StructuredNetwork(std::string_view bytes) {
  const auto byte = [&](std::size_t at) -> unsigned {
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u;
  };
  const unsigned shape = byte(0) % 5;
  const unsigned count = 1 + (byte(1) | byte(2) << 8) % 250;  // kept small: the references are quadratic
  const unsigned style = byte(3) % 4;
  const std::string_view tail = bytes.size() > 4 ? bytes.substr(4) : std::string_view("\x01");
  std::size_t next = 0;
  const auto draw = [&]() -> unsigned { return static_cast<unsigned char>(tail[next++ % tail.size()]); };

  // 0: C12, 1: a long name, 2: names of one letter that begin one another (A, AA, ...), 3: names that are
  // another's with one letter more (N, N1, N12, ...).
  const auto name = [&](unsigned i) {
    switch (style) {
      case 0:
        return "C" + std::to_string(i);
      case 1:
        return std::string(200 + i % 50, static_cast<char>('a' + i % 26)) + std::to_string(i);
      case 2:
        return std::string(1 + i % 300, 'A');
      default: {
        std::string text = "N";
        for (unsigned k = 0; k < i % 40; ++k) text += static_cast<char>('0' + k % 10);
        return text + (i >= 40 ? "_" + std::to_string(i / 40) : "");
      }
    }
  };
  const auto length = [&] {
    const unsigned raw = draw();
    if (raw == 0xff) return std::string("*") + std::to_string(draw());         // kilometres
    return std::to_string(static_cast<int>(raw) - (raw >= 0xf0 ? 0x100 : 0));  // a few negative
  };
  StructuredFiles files;
  const auto road = [&](unsigned a, unsigned b) {
    files.mileage += name(a) + " " + name(b) + " " + length() + "\n";
  };
  switch (shape) {
    case 0:  // a star: every road from the hub
      for (unsigned i = 1; i <= count; ++i) road(0, i);
      break;
    case 1:  // a chain
      for (unsigned i = 0; i < count; ++i) road(i, i + 1);
      break;
    case 2: {  // a grid, 30 wide
      for (unsigned i = 0; i < count; ++i) {
        if ((i + 1) % 30 != 0) road(i, i + 1);
        if (i + 30 < count) road(i, i + 30);
      }
      break;
    }
    case 3:  // a random graph over count cities
      for (unsigned i = 0; i < count; ++i) road(draw() * 7 % count, (draw() * 13 + i) % count);
      break;
    default:  // one city joined to itself and a few parallel roads, repeated
      for (unsigned i = 0; i < count; ++i) road(i % 3, (i + draw()) % 3);
      break;
  }
  files.hasCoordinates = byte(3) & 4;
  if (files.hasCoordinates) {
    for (unsigned i = 0; i <= count; ++i)
      files.coordinates += name(i) + " " + std::to_string(4000000 + draw() * 997) + " " +
                           std::to_string(-7000000 - draw() * 1009) + "\n";
  }
  return files;
}

}  // namespace velmar::fuzz
