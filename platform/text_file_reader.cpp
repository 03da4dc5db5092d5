#include "platform/text_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_error.h"

namespace velmar::platform {

TextFileReader::TextFileReader(std::string path) : path_(std::move(path)) {
  if (path_.empty() || path_.find('\0') != std::string::npos) throw FileError(FileErrorKind::BadPath, path_);
  do {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) throw FileError(FileErrorKindFromErrno(errno), path_);
  struct stat info {};
  if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw FileError(FileErrorKind::AccessDenied, path_);
  }
}

TextFileReader::~TextFileReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool TextFileReader::Fill() {
  if (atEnd_) return false;
  if (position_ > 0) {
    buffer_.erase(0, position_);
    position_ = 0;
  }
  constexpr std::size_t kChunk = 1 << 16;
  const std::size_t oldSize = buffer_.size();
  buffer_.resize(oldSize + kChunk);
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.data() + oldSize, kChunk);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    const int error = errno;
    buffer_.resize(oldSize);
    throw FileError(FileErrorKindFromErrno(error) == FileErrorKind::DiskFull ? FileErrorKind::Generic
                                                                             : FileErrorKindFromErrno(error),
                    path_);
  }
  buffer_.resize(oldSize + static_cast<std::size_t>(got));
  if (got == 0) atEnd_ = true;
  return got > 0;
}

bool TextFileReader::ReadLine(std::string& line) {
  std::size_t searchFrom = position_;
  for (;;) {
    const std::size_t newline = buffer_.find('\n', searchFrom);
    if (newline != std::string::npos) {
      std::size_t end = newline;
      if (end > position_ && buffer_[end - 1] == '\r') --end;
      line.assign(buffer_, position_, end - position_);
      position_ = newline + 1;
      return true;
    }
    const std::size_t scanned = buffer_.size() - position_;
    if (!Fill()) break;
    searchFrom = scanned;  // Fill moved the unread text to the front
  }
  if (position_ >= buffer_.size()) return false;
  line.assign(buffer_, position_, std::string::npos);  // the last line needs no line end
  position_ = buffer_.size();
  return true;
}

}  // namespace velmar::platform
