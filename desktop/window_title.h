// The main window's title: the open file's name, the program's name and, while stepping, the shown step.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmar::desktop {

// "Velmar" before a file is open; "short.aaa — Velmar" after; "short.aaa — Velmar — step 3" while step 3 is
// shown. filePath may be a whole path: only its file name is shown.
std::string WindowTitle(std::string_view filePath, std::optional<std::size_t> shownStep);

}  // namespace velmar::desktop
