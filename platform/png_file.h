// Writing a picture as a PNG file through a checked temporary file beside the target.
#pragma once

#include <string>
#include <vector>

#include "platform/picture_canvas.h"

namespace velmar::platform {

// Encodes the picture and writes it to the path as CheckedFileWriter does: the old file stays whole unless
// the new one is. False, with the reason naming the path, when it cannot be encoded or written; a target that
// is one of `inputs` is refused.
bool WritePngFile(PictureCanvas& picture, const std::string& path, std::string& error,
                  const std::vector<std::string>& inputs = {});

}  // namespace velmar::platform
