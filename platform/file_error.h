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
  NotRegularFile,  // a device, a pipe or a socket: reading one could block forever or never end
  ReadFailed,
  OutOfMemory,
  Generic
};

class FileError : public std::runtime_error {
 public:
  FileError(FileErrorKind kind, std::string path);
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

}  // namespace velmar::platform
