/*
 * Translates system error numbers into kinds of failure, and kinds into the sentence a user reads.
 * The two errno functions choose a kind, one for opening and one for writing, and FileError joins
 * the kind, the path and the finished message in one exception. The message is built once, when
 * the exception is constructed.
 */
#include "platform/file_error.h"

#include <cerrno>

namespace velmar::platform {

// The base class is initialised before the members, so the message is made from path before path
// is moved into path_.
FileError::FileError(FileErrorKind kind, std::string path)
    : std::runtime_error(FileErrorMessage(kind, path)), kind_(kind), path_(std::move(path)) {}

FileError::FileError(std::string path, const std::string& place, const std::string& why)
    : std::runtime_error(path + (place.empty() ? "" : ", " + place) + ": " + why),
      kind_(FileErrorKind::BadContent),
      path_(std::move(path)) {}

std::string FileErrorMessage(FileErrorKind kind, const std::string& path) {
  switch (kind) {
    case FileErrorKind::NotFound:
      return path + " was not found.";
    case FileErrorKind::BadPath:
      return path + " contains an invalid path.";
    case FileErrorKind::AccessDenied:
      return "Access to " + path + " was denied.";
    case FileErrorKind::SharingViolation:
      return "A sharing violation occurred while accessing " + path + ".";
    case FileErrorKind::DiskFull:
      return "Disk full while accessing " + path + ".";
    case FileErrorKind::FileTooLarge:
      return "File too large while accessing " + path + ".";
    case FileErrorKind::IsFolder:
      return path + " is a folder, not a file.";
    case FileErrorKind::ReadOnlyFileSystem:
      return path + " is on a read-only file system.";
    case FileErrorKind::IsInput:
      return path + " is a file the network was read from; it is not written over.";
    case FileErrorKind::NotRegularFile:
      return path + " is a device, a pipe or a socket, not a file.";
    case FileErrorKind::ReadFailed:
      return path + " could not be read.";
    case FileErrorKind::OutOfMemory:
      return "There is not enough memory to read " + path + ".";
    case FileErrorKind::BadContent:
      return path + " is not a road network that can be read.";
    case FileErrorKind::Generic:
      // Generic leaves the switch for the sentence below it, as would a value outside the
      // enumeration.
      break;
  }
  return "An unknown error occurred while accessing " + path + ".";
}

FileErrorKind FileErrorKindFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return FileErrorKind::NotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
      return FileErrorKind::BadPath;
    case EACCES:
    case EPERM:
      return FileErrorKind::AccessDenied;
    case EISDIR:
      return FileErrorKind::IsFolder;
    case EROFS:
      return FileErrorKind::ReadOnlyFileSystem;
    case EFBIG:
      return FileErrorKind::FileTooLarge;
    case ETXTBSY:
    case EBUSY:
      return FileErrorKind::SharingViolation;
    case ENOSPC:
    case EDQUOT:
      return FileErrorKind::DiskFull;
    default:
      return FileErrorKind::Generic;
  }
}

// Only the causes listed here keep the kind they have on opening. Others change meaning: ENOENT is
// NotFound when opening but DiskFull here, and so are EBUSY and EIO.
FileErrorKind WriteErrorKindFromErrno(int error) {
  switch (error) {
    case EFBIG:
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return FileErrorKindFromErrno(error);
    default:
      return FileErrorKind::DiskFull;
  }
}

}  // namespace velmar::platform
