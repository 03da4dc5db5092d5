// The program's embedded resources: its icon and its help text.
#pragma once

#include <QIcon>
#include <QString>

namespace velmar::desktop {

// The window icon, drawn at 32 x 32 and 16 x 16 pixels.
QIcon ApplicationIcon();

// The help shown for F1, as HTML.
QString HelpText();

}  // namespace velmar::desktop
