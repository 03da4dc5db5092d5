/*
 * Makes program text fit for HTML by converting it to UTF-8 and then escaping it.
 */
#include "lesson/html_text.h"

#include "lesson/display_text.h"

namespace velmar::lesson {

std::string HtmlText(std::string_view bytes) {
  std::string escaped;
  // Going byte by byte is enough: the bytes of a multi-byte UTF-8 character are all 0x80 or above,
  // so none matches a case.
  for (const char c : ToUtf8Text(bytes)) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace velmar::lesson
