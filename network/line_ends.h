// Mending the line ends of a whole file's text before it is split into lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmar {

// A UTF-8 byte-order mark at the start is dropped (it would otherwise join the first name), and a carriage
// return that no line feed follows becomes a line feed, so that a file whose lines end in CR alone reads line
// by line, not as one huge line. "\r\n" is left as it is: the line's reading drops the CR. Returns whether
// anything was mended.
bool MendLineEnds(std::string& text);
// The same for the line ends in [begin, end) of a text read a piece at a time, the mark left to the caller:
// a carriage return at `end` is taken as one no line feed follows.
void MendLineEnds(char* begin, char* end);

// How much of the start of a piece of text holds whole lines, so that mending them alone mends them as the
// whole text would be: up to its last line feed, or else its last carriage return with a byte after it; 0
// when it holds no whole line yet. At the end of the text every byte counts.
std::size_t WholeLinesEnd(std::string_view piece, bool atEnd);

}  // namespace velmar
