// Things a careless user or an attacker puts where a file is expected, and a child process to try them in.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/address_sanitizer.h"

namespace velmar::testing {

// AddressSanitizer reserves terabytes of address space up front: no address space limit can work under it.
using platform::kAddressSanitizer;

inline std::string MakeFifo(const std::filesystem::path& path) {
  if (::mkfifo(path.c_str(), 0600) != 0) std::perror("mkfifo");
  return path.string();
}

// A listening Unix socket bound at path; the descriptor stays open for the test's life.
inline std::string MakeSocket(const std::filesystem::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::perror("bind");
  ::listen(fd, 1);
  return path.string();
}

inline std::string MakeLink(const std::filesystem::path& path, const std::string& target) {
  std::filesystem::create_symlink(target, path);
  return path.string();
}

// A file of the given size that takes no disk space: zero bytes throughout, so it holds no line end.
inline std::string MakeSparseFile(const std::filesystem::path& path, off_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || ::ftruncate(fd, size) != 0) std::perror("sparse file");
  if (fd >= 0) ::close(fd);
  return path.string();
}

// The address space this process uses now, in bytes.
inline rlim_t AddressSpaceInUse() {
  unsigned long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

struct ChildEnd {
  bool exited = false;
  int status = -1;  // the exit status, or the signal that ended it
  std::string Describe() const {
    return exited ? "exited with " + std::to_string(status) : "killed by signal " + std::to_string(status);
  }
};

// Runs body in a forked child, whose exit status is what body returns; a crash shows as the signal.
inline ChildEnd RunInChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int raw = 0;
  ::waitpid(child, &raw, 0);
  ChildEnd end;
  end.exited = WIFEXITED(raw);
  end.status = end.exited ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? WTERMSIG(raw) : -1;
  return end;
}

// Lowers this process's address space limit to what it uses now plus headroom; for a child process only.
inline bool LimitAddressSpace(rlim_t headroom) {
  const rlimit limit{AddressSpaceInUse() + headroom, AddressSpaceInUse() + headroom};
  return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace velmar::testing
