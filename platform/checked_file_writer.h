// Writing a file (a text, a picture, a page) so that it replaces the old one only once every byte is on disk.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmar::platform {

// The bytes go to a new file in the target's folder, which takes the target's place when Commit has written,
// flushed and synced all of it; until then, and whenever a step fails, the old file stays as it was. A target
// that exists but is no regular file (a device, a pipe) is written directly, as there is nothing to keep. A
// symbolic link is followed to the file it names, which is made when it is missing (as cp does), so the link
// itself stays.
//
// Throws FileError naming the cause, %1 being the target: the open errors ("%1 was not found.", "Access to %1
// was denied.", "%1 is a folder, not a file.", "%1 is on a read-only file system.", ...) when the file cannot
// be created; "Disk full while accessing %1.", "File too large while accessing %1." and the others when a
// write, the sync or the replacement fails. A write past the file size limit (ulimit -f) is such a failure,
// not the end of the program.
class CheckedFileWriter {
 public:
  // A target that is the same file (device and inode) as one of `inputs` is refused (IsInput): the files a
  // run reads are never written over by its outputs.
  explicit CheckedFileWriter(std::string path, const std::vector<std::string>& inputs = {});
  // Without a successful Commit the new file is removed and the target is left alone.
  ~CheckedFileWriter();
  CheckedFileWriter(const CheckedFileWriter&) = delete;
  CheckedFileWriter& operator=(const CheckedFileWriter&) = delete;

  // Bytes as given; no line ends are translated.
  void Write(std::string_view text);
  // Writes what is buffered and syncs the new file, without yet putting it in place: many files written
  // at once sync side by side, and are then committed one after the other in an order of the caller's.
  void Sync();
  // Writes what is buffered, syncs (unless Sync did and nothing came since), and puts the new file in the
  // target's place. With `syncFolder` false the caller syncs the folder itself (SyncFolderOf), once for
  // many files; until then a crash may leave the new file under its temporary name.
  void Commit(bool syncFolder = true);

 private:
  void Flush();
  [[noreturn]] void Fail(int error);
  void Discard() noexcept;

  std::string path_;      // the target, as the user named it
  std::string realPath_;  // the file that is replaced or made: the target with symbolic links followed
  std::string tempPath_;  // empty when writing the target directly
  int fd_ = -1;
  unsigned permissions_ = 0;
  std::string buffer_;
  bool committed_ = false;
  bool synced_ = false;  // nothing written since the last sync
};

// Makes the renames into the folder of `path` durable (see Commit); a folder that cannot be synced still
// holds the renamed files.
void SyncFolderOf(const std::string& path);

}  // namespace velmar::platform
