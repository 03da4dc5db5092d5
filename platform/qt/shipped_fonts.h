// The two faces the program ships and draws every text with, the same on every machine.
#pragma once

#include <QFont>

namespace velmar::platform {

// The font of every map label, in the window and in map pictures alike: the shipped sans-serif, sized in
// pixels like the rest of the map and drawn without antialiasing.
QFont MapFont();

// The window's font: the shipped narrow sans-serif, sized in pixels so that its dialog base units are those
// the window template is laid out with (whatever the screen's dots per inch).
QFont DialogFont();

}  // namespace velmar::platform
