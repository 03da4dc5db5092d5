#include "platform/qt/runtime_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace velmar::platform {
namespace {

bool IsSet(const char* value) {
  return value != nullptr && *value != '\0';
}

// The name the toolkit gives the folder: the user's login name, else the user id.
std::string UserName(uid_t uid) {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      IsSet(found->pw_name)) {
    return found->pw_name;
  }
  return std::to_string(uid);
}

}  // namespace

void ProvideRuntimeDirectory() {
  if (IsSet(std::getenv("XDG_RUNTIME_DIR"))) return;
  std::string base = IsSet(std::getenv("TMPDIR")) ? std::getenv("TMPDIR") : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const uid_t uid = ::getuid();
  const std::string folder = base + "/runtime-" + UserName(uid);
  ::mkdir(folder.c_str(), 0700);  // an existing one is checked below like a new one
  struct stat status {};
  if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != uid ||
      (status.st_mode & 07777) != 0700) {
    return;
  }
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

}  // namespace velmar::platform
