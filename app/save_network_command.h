// File > Save Network As…: the open network written as GraphML, or as a mileage file with its coordinates.
#pragma once

#include "app/main_window_logic.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"

namespace velmar {

// Asks for the file: a name ending ".aaa" gets a mileage file and the coordinates file beside it (lengths in
// whole miles), any other GraphML (everything as it is, metres or miles). Without a network, or when a file
// cannot be written, the message box says so and no old file is harmed; a cancelled dialog does nothing.
void SaveNetworkAs(const MainWindowLogic& logic, platform::FileDialogs& dialogs,
                   platform::MessageBox& messages);

}  // namespace velmar
