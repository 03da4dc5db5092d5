// File > Quit (Ctrl+Q): ends the program as OK does.
#pragma once

#include <functional>

class QAction;
class QPushButton;

namespace velmar::desktop {

// Quit ends the program through ok: it is on exactly while the OK button is on (so not during a pause), and
// the close box keeps ignoring the user as before.
void BindQuit(QAction& quit, QPushButton& okButton, std::function<void()> ok);

}  // namespace velmar::desktop
