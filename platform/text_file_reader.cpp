#include "platform/text_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_error.h"
#include "platform/huge_pages.h"
#include "platform/line_split.h"

namespace velmar::platform {

bool IsSpecialFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

TextFileReader::TextFileReader(std::string path) : path_(std::move(path)) {
  if (path_.empty() || path_.find('\0') != std::string::npos) throw FileError(FileErrorKind::BadPath, path_);
  // Opening a device can itself have effects (a tape rewinds, a modem line rises), so it is refused before
  // it is opened; the check after opening covers a file swapped in between.
  if (IsSpecialFile(path_)) throw FileError(FileErrorKind::NotRegularFile, path_);
  do {
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0)
    throw FileError(errno == ENXIO ? FileErrorKind::NotRegularFile : FileErrorKindFromErrno(errno), path_);
  struct stat info {};
  FileErrorKind refusal = FileErrorKind::Generic;
  if (::fstat(fd_, &info) != 0) {
    refusal = FileErrorKind::ReadFailed;
  } else if (S_ISDIR(info.st_mode)) {
    refusal = FileErrorKind::IsFolder;
  } else if (!S_ISREG(info.st_mode)) {
    refusal = FileErrorKind::NotRegularFile;
  }
  if (refusal != FileErrorKind::Generic) {
    ::close(fd_);
    fd_ = -1;
    throw FileError(refusal, path_);
  }
  size_ = static_cast<std::uint64_t>(info.st_size);
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

TextFileReader::~TextFileReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool TextFileReader::Fill() {
  if (atEnd_ || stopped_) return false;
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
    // Whatever the system's reason (EIO, EINVAL, ...), the file could not be read; naming the cause as a
    // bad path or a full disk would send the user the wrong way.
    buffer_.resize(oldSize);
    throw FileError(FileErrorKind::ReadFailed, path_);
  }
  buffer_.resize(oldSize + static_cast<std::size_t>(got));
  if (got == 0) {
    atEnd_ = true;
    return false;
  }
  bytesRead_ += static_cast<std::uint64_t>(got);
  if (onPiece_ && !onPiece_(bytesRead_)) {
    stopped_ = true;
    return false;
  }
  return true;
}

bool TextFileReader::ReadAll(std::string& text) {
  text.clear();
  const std::uint64_t unread = (size_ > bytesRead_ ? size_ - bytesRead_ : 0) + (buffer_.size() - position_);
  text.reserve(static_cast<std::size_t>(unread) + 1);
  AdviseHugePages(text.data(), text.capacity());
  const bool read = ReadMore(text, std::string::npos);
  buffer_.clear();
  position_ = 0;
  return read;
}

bool TextFileReader::ReadMore(std::string& text, std::size_t bytes) {
  if (stopped_) return false;
  const std::size_t buffered = std::min(bytes, buffer_.size() - position_);
  text.append(buffer_, position_, buffered);
  position_ += buffered;
  bytes -= buffered;
  constexpr std::size_t kPiece = std::size_t{1} << 16;
  while (bytes > 0 && !atEnd_) {
    const std::size_t oldSize = text.size();
    // Read into the room reserved; past it (a file that grew since it was opened) the text grows.
    if (text.capacity() == oldSize) text.reserve(oldSize + kPiece);
    const std::size_t room = std::min({kPiece, bytes, text.capacity() - oldSize});
    text.resize(oldSize + room);
    ssize_t got;
    do {
      got = ::read(fd_, text.data() + oldSize, room);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
      text.resize(oldSize);
      throw FileError(FileErrorKind::ReadFailed, path_);
    }
    text.resize(oldSize + static_cast<std::size_t>(got));
    if (got == 0) {
      atEnd_ = true;
      break;
    }
    bytes -= static_cast<std::size_t>(got);
    bytesRead_ += static_cast<std::uint64_t>(got);
    if (onPiece_ && !onPiece_(bytesRead_)) {
      stopped_ = true;
      return false;
    }
  }
  return true;
}

bool TextFileReader::ReadLine(std::string& line) {
  if (stopped_) return false;
  std::size_t searchFrom = position_;
  for (;;) {
    const std::size_t newline = buffer_.find('\n', searchFrom);
    if (newline != std::string::npos) {
      line.assign(LineBefore(buffer_, position_, newline));
      position_ = newline + 1;
      return true;
    }
    const std::size_t scanned = buffer_.size() - position_;
    if (!Fill()) break;
    searchFrom = scanned;  // Fill moved the unread text to the front
  }
  if (stopped_ || position_ >= buffer_.size()) return false;
  line.assign(buffer_, position_, std::string::npos);  // the last line needs no line end
  position_ = buffer_.size();
  return true;
}

}  // namespace velmar::platform
