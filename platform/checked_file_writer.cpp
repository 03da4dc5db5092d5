#include "platform/checked_file_writer.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/file_error.h"
#include "platform/same_file.h"

namespace velmar::platform {
namespace {

constexpr std::size_t kFlushSize = 1 << 16;

// The folder part of a path, "." when it has none.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path with every symbolic link at its end followed, as opening it would; a link that names nothing
// gives the path it names, where the file is then made. Relative links are read from the link's folder.
// Throws FileError for a loop of links or a path that cannot be looked at.
std::string Followed(const std::string& path, const std::string& shownPath) {
  std::string at = path;
  for (int hops = 0;; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0) {
      if (errno == ENOENT) return at;
      throw FileError(FileErrorKindFromErrno(errno), shownPath);
    }
    if (!S_ISLNK(info.st_mode)) return at;
    if (hops == 40) throw FileError(FileErrorKind::BadPath, shownPath);
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
    if (length < 0) throw FileError(FileErrorKindFromErrno(errno), shownPath);
    if (static_cast<std::size_t>(length) >= target.size()) continue;  // the link changed meanwhile: again
    target.resize(static_cast<std::size_t>(length));
    if (target.empty()) throw FileError(FileErrorKind::BadPath, shownPath);
    if (target[0] != '/' && at.find('/') != std::string::npos)
      target = at.substr(0, at.rfind('/') + 1) + target;
    at = std::move(target);
  }
}

unsigned NewFilePermissions() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666u & ~static_cast<unsigned>(mask);
}

// Makes the rename itself durable; a folder that cannot be synced still holds the renamed file.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// While it lives, SIGXFSZ is held back on this thread, so that a write past the file size limit (ulimit -f)
// fails with EFBIG and is reported instead of ending the program; the signal that write raised is taken
// before the thread's mask is restored. Blocking per thread leaves the rest of the program's signal handling
// alone.
class FileSizeSignalHeld {
 public:
  FileSizeSignalHeld() {
    sigemptyset(&signal_);
    sigaddset(&signal_, SIGXFSZ);
    sigset_t pending;
    pendingBefore_ = sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
    held_ = pthread_sigmask(SIG_BLOCK, &signal_, &old_) == 0;
  }
  ~FileSizeSignalHeld() {
    if (!held_) return;
    sigset_t pending;
    if (!pendingBefore_ && sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1) {
      const timespec now{0, 0};
      while (sigtimedwait(&signal_, nullptr, &now) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
  FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

 private:
  sigset_t signal_;
  sigset_t old_;
  bool pendingBefore_ = false;
  bool held_ = false;
};

}  // namespace

CheckedFileWriter::CheckedFileWriter(std::string path, const std::vector<std::string>& inputs)
    : path_(std::move(path)) {
  if (path_.empty() || path_.find('\0') != std::string::npos) throw FileError(FileErrorKind::BadPath, path_);

  realPath_ = Followed(path_, path_);
  struct stat info {};
  if (::stat(realPath_.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) throw FileError(FileErrorKind::IsFolder, path_);
    for (const std::string& input : inputs)
      if (IsSameFile(realPath_, input)) throw FileError(FileErrorKind::IsInput, path_);
    if (!S_ISREG(info.st_mode)) {
      do {
        // Without O_NONBLOCK, opening a pipe waits for a reader that may never come; a pipe nobody reads
        // and a socket fail with ENXIO.
        fd_ = ::open(realPath_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      } while (fd_ < 0 && errno == EINTR);
      if (fd_ < 0)
        throw FileError(errno == ENXIO ? FileErrorKind::NotRegularFile : FileErrorKindFromErrno(errno),
                        path_);
      ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
      return;
    }
    // A file the user may not write is not replaced, even though its folder would allow it.
    if (::faccessat(AT_FDCWD, realPath_.c_str(), W_OK, AT_EACCESS) != 0)
      throw FileError(FileErrorKindFromErrno(errno), path_);
    permissions_ = info.st_mode & 0777u;
  } else if (errno == ENOENT) {
    permissions_ = NewFilePermissions();
  } else {
    throw FileError(FileErrorKindFromErrno(errno), path_);
  }

  const std::string name = NameOf(realPath_);
  if (name.empty()) throw FileError(FileErrorKind::BadPath, path_);  // a folder's name, ending in "/"
  const std::string folder = FolderOf(realPath_);
  // Hidden, and short enough to be a valid name wherever the target's name is.
  tempPath_ = folder + (folder.back() == '/' ? "" : "/") + "." + name.substr(0, 64) + ".XXXXXX";
  fd_ = ::mkostemp(tempPath_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    tempPath_.clear();
    throw FileError(FileErrorKindFromErrno(error), path_);
  }
}

CheckedFileWriter::~CheckedFileWriter() {
  if (!committed_) Discard();
}

void CheckedFileWriter::Write(std::string_view text) {
  buffer_.append(text);
  if (buffer_.size() >= kFlushSize) Flush();
}

void CheckedFileWriter::Flush() {
  const FileSizeSignalHeld held;
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t wrote = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    if (wrote == 0) Fail(ENOSPC);
    done += static_cast<std::size_t>(wrote);
    synced_ = false;
  }
  buffer_.clear();
}

void CheckedFileWriter::Sync() {
  Flush();
  if (tempPath_.empty() || synced_) return;  // a device or pipe has nothing to keep apart
  const FileSizeSignalHeld held;             // a file system may write only now, at the sync
  ::fchmod(fd_, permissions_);               // a file system without permissions keeps what it has
  if (::fsync(fd_) != 0 && errno != EINVAL) Fail(errno);  // EINVAL: a file system that has nothing to sync
  synced_ = true;
}

void CheckedFileWriter::Commit(bool syncFolder) {
  Flush();
  const FileSizeSignalHeld held;  // a file system may write only now, at the sync or the close
  if (tempPath_.empty()) {        // a device or pipe, written in place
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) Fail(errno);
    committed_ = true;
    return;
  }
  if (!synced_) {
    ::fchmod(fd_, permissions_);
    if (::fsync(fd_) != 0 && errno != EINVAL) Fail(errno);
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) Fail(errno);
  if (::rename(tempPath_.c_str(), realPath_.c_str()) != 0) Fail(errno);
  tempPath_.clear();
  committed_ = true;
  if (syncFolder) SyncFolder(FolderOf(realPath_));
}

void SyncFolderOf(const std::string& path) {
  try {
    SyncFolder(FolderOf(Followed(path, path)));
  } catch (const FileError&) {
    // a path that can no longer be looked at has nothing of ours to sync
  }
}

void CheckedFileWriter::Fail(int error) {
  Discard();
  throw FileError(WriteErrorKindFromErrno(error), path_);
}

void CheckedFileWriter::Discard() noexcept {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!tempPath_.empty()) {
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
  }
  buffer_.clear();
}

}  // namespace velmar::platform
