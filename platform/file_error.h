// A file that could not be opened, read or written, and the text of the error box that reports it.
#pragma once

#include <stdexcept>
#include <string>

namespace velmar::platform {

enum class FileErrorKind {
  NotFound,
  BadPath,
  AccessDenied,
  SharingViolation,
  DiskFull,
  FileTooLarge,  // past the file size limit (ulimit -f) or the file system's largest file
  IsFolder,      // a folder where a file was named
  ReadOnlyFileSystem,
  IsInput,         // an output that is one of the files the network was read from
  NotRegularFile,  // a device, a pipe or a socket: reading one could block forever or never end
  ReadFailed,
  OutOfMemory,
  BadContent,  // read, but not a road network of its kind: the message says where and why
  Generic
};

class FileError : public std::runtime_error {
 public:
  FileError(FileErrorKind kind, std::string path);
  // BadContent: "PATH, line 12: why" (or "block 3", or no place when there is none to name).
  FileError(std::string path, const std::string& place, const std::string& why);
  FileErrorKind kind() const { return kind_; }
  const std::string& path() const { return path_; }

 private:
  FileErrorKind kind_;
  std::string path_;
};

// "%1 was not found." and its kin, with the path in place of %1.
std::string FileErrorMessage(FileErrorKind kind, const std::string& path);

// The kind of an errno value met while opening a file.
FileErrorKind FileErrorKindFromErrno(int error);

// The kind of an errno value met while writing, syncing or renaming a file: a cause that is not one of the
// named ones is reported as a full disk.
FileErrorKind WriteErrorKindFromErrno(int error);

}  // namespace velmar::platform
