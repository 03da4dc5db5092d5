// The viewer's page, style and script, built into the program from lesson/viewer/.
#pragma once

#include <string_view>

namespace velmar::lesson {

std::string_view ViewerPage();  // the HTML with the markers @TITLE@, @STYLE@, @SCRIPT@ and @DATA@
std::string_view ViewerStyle();
std::string_view ViewerScript();

}  // namespace velmar::lesson
