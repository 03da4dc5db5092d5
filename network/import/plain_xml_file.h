// Handing a file to a fast reader of plain XML a piece at a time, the file never held whole.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "network/import/simple_xml_tokenizer.h"

namespace velmar {

enum class PlainXmlRead { kRead, kDeclined, kCancelled };

// A fast reader: the tokenizer, what it tells, and whether what it told made the reader decline.
struct PlainXmlReader {
  SimpleXmlTokenizer& tokenizer;
  XmlEvents& events;
  std::function<bool()> declined;
};

// Gives the reader the file in pieces of about 8 MB: each time what was left unread of the last piece (an
// unfinished tag or text) and the bytes after it, a carriage return before a line feed dropped as a line
// reader drops it. While one piece is told, the next is read and lexed on the other cores. A rest longer
// than 16 MB (a tag or a text that long) is declined.
PlainXmlRead FeedPlainXmlFile(const std::string& path,
                              const std::function<bool(std::uint64_t, std::uint64_t)>& progress,
                              PlainXmlReader reader);

}  // namespace velmar
