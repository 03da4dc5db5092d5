// Writing a text file so that it replaces the old one only once every byte is on disk.
#pragma once

#include <string>
#include <string_view>

namespace velmar::platform {

// The text goes to a new file in the target's folder, which takes the target's place when Commit has written,
// flushed and synced all of it; until then, and whenever a step fails, the old file stays as it was. A target
// that exists but is no regular file (a device, a pipe) is written directly, as there is nothing to keep.
//
// Throws FileError: the open errors ("%1 was not found.", "Access to %1 was denied.", ...) when the file
// cannot be created, "Disk full while accessing %1." when a write, the sync or the replacement fails; %1 is
// the target.
class TextFileWriter {
 public:
  explicit TextFileWriter(std::string path);
  // Without a successful Commit the new file is removed and the target is left alone.
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // Bytes as given; no line ends are translated.
  void Write(std::string_view text);
  // Writes what is buffered, syncs, and puts the new file in the target's place.
  void Commit();

 private:
  void Flush();
  [[noreturn]] void Fail();
  void Discard() noexcept;

  std::string path_;      // the target, as the user named it
  std::string realPath_;  // the file that is replaced: the target with symbolic links resolved
  std::string tempPath_;  // empty when writing the target directly
  int fd_ = -1;
  unsigned permissions_ = 0;
  std::string buffer_;
  bool committed_ = false;
};

}  // namespace velmar::platform
