// Whether two paths name one file: the same device and inode, whatever links or names lead there.
#pragma once

#include <string>

namespace velmar::platform {

// False when either path names nothing that can be looked at.
bool IsSameFile(const std::string& first, const std::string& second);

}  // namespace velmar::platform
