/*
 * Encodes a picture into memory, hands the bytes to a checked file writer and turns failures into
 * false with a message.
 */
#include "platform/png_file.h"

#include <new>

#include "platform/checked_file_writer.h"
#include "platform/file_error.h"

namespace velmar::platform {

bool WritePngFile(PictureCanvas& picture, const std::string& path, std::string& error,
                  const std::vector<std::string>& inputs) {
  try {
    std::string png;
    // Encoding comes first, so a picture that cannot be encoded never gets as far as a writer.
    if (!picture.EncodePng(png, error)) {
      error = path + ": " + error;
      return false;
    }
    CheckedFileWriter file(path, inputs);
    file.Write(png);
    file.Commit();
    return true;
  } catch (const FileError& failure) {
    error = failure.what();
  } catch (const std::bad_alloc&) {
    error = "There is not enough memory to write " + path + ".";
  }
  return false;
}

}  // namespace velmar::platform
