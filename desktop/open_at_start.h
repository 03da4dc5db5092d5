// `velmar FILE`: the file named on the command line, opened by the window's own Open.
#pragma once

#include <string>

namespace velmar::desktop {

class MainWindow;

// Chooses File > Open with its dialog answered by path (made absolute from the working folder) instead of a
// user: the file is read, refused or reported exactly as if the dialog had given it.
void OpenAtStart(MainWindow& window, const std::string& path);

}  // namespace velmar::desktop
