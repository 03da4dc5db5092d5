// A finished picture's pixels, copied out of the toolkit's image so that any thread can encode them.
#pragma once

#include <cstdint>
#include <vector>

namespace velmar::platform {

struct PixelFrame {
  int width = 0;
  int height = 0;
  // 0xAARRGGBB, row after row from the top; the alpha byte is not part of the picture.
  std::vector<std::uint32_t> pixels;
};

}  // namespace velmar::platform
