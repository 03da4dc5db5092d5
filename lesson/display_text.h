// The program's byte strings as UTF-8 text for files that must hold valid UTF-8 (JSON, HTML).
#pragma once

#include <string>
#include <string_view>

namespace velmar::lesson {

// The bytes themselves when they are valid UTF-8, else each byte read as Latin-1: the same characters the
// window shows for them.
std::string ToUtf8Text(std::string_view bytes);

}  // namespace velmar::lesson
