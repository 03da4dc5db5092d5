// The program's byte strings as text inside an HTML page: shown as the window shows them, never read as
// markup.
#pragma once

#include <string>
#include <string_view>

namespace velmar::lesson {

// The bytes as UTF-8 text (see ToUtf8Text) with &, <, >, " and ' written as character references, so the
// result is safe as element text and inside a quoted attribute.
std::string HtmlText(std::string_view bytes);

}  // namespace velmar::lesson
