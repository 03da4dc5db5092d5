// Mending the line ends of a whole file's text before it is split into lines.
#pragma once

#include <string>

namespace velmar {

// A UTF-8 byte-order mark at the start is dropped (it would otherwise join the first name), and a carriage
// return that no line feed follows becomes a line feed, so that a file whose lines end in CR alone reads line
// by line, not as one huge line. "\r\n" is left as it is: the line's reading drops the CR. Returns whether
// anything was mended.
bool MendLineEnds(std::string& text);

}  // namespace velmar
