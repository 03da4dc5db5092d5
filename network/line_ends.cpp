#include "network/line_ends.h"

#include <cstring>

namespace velmar {
namespace {

// Turns each carriage return in [begin, end) that no line feed follows into one; whether there was any.
bool MendCarriageReturns(char* begin, char* end) {
  bool mended = false;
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

}  // namespace

bool MendLineEnds(std::string& text) {
  bool mended = false;
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.erase(0, 3);
    mended = true;
  }
  return MendCarriageReturns(text.data(), text.data() + text.size()) || mended;
}

void MendLineEnds(char* begin, char* end) {
  MendCarriageReturns(begin, end);
}

std::size_t WholeLinesEnd(std::string_view piece, bool atEnd) {
  if (atEnd) return piece.size();
  const std::size_t feed = piece.rfind('\n');
  if (feed != std::string_view::npos) return feed + 1;
  // No line feed: a carriage return ends a line once the byte after it shows that no line feed follows.
  if (piece.size() < 2) return 0;
  const std::size_t cr = piece.rfind('\r', piece.size() - 2);
  return cr == std::string_view::npos ? 0 : cr + 1;
}

}  // namespace velmar
