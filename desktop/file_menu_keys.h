// The File menu's usual keys: Ctrl+O for Open, Ctrl+S for Save, and File > Quit (Ctrl+Q) after its entries.
#pragma once

#include <functional>

class QAction;
class QMenu;
class QPushButton;

namespace velmar::desktop {

// Quit ends the program as OK does, through ok: it is on exactly while the OK button is on (so not during a
// pause), and the close box keeps ignoring the user as before. Returns the Quit entry.
QAction* AddFileMenuKeys(QMenu& file, QAction* open, QAction* save, QPushButton& okButton,
                         std::function<void()> ok);

}  // namespace velmar::desktop
