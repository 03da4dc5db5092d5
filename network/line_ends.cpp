#include "network/line_ends.h"

#include <cstring>

namespace velmar {

bool MendLineEnds(std::string& text) {
  bool mended = false;
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.erase(0, 3);
    mended = true;
  }
  char* const begin = text.data();
  char* const end = begin + text.size();
  for (char* at = begin; at < end;) {
    char* const cr = static_cast<char*>(std::memchr(at, '\r', static_cast<std::size_t>(end - at)));
    if (cr == nullptr) break;
    if (cr + 1 == end || cr[1] != '\n') {
      *cr = '\n';
      mended = true;
    }
    at = cr + 1;
  }
  return mended;
}

}  // namespace velmar
