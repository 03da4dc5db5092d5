// File > Export Lesson… and Export Quiz…: the steps of the window's last command saved as a lesson page.
#pragma once

#include "app/main_window_logic.h"
#include "platform/file_dialogs.h"
#include "platform/list_view.h"
#include "platform/message_box.h"
#include "platform/status_field.h"

namespace velmar::lesson {

// Asks for the file (an .html page named after the network and the command) and saves the lesson of the
// last command's kept steps: all of them once it has ended, those so far during a pause. Without kept steps,
// or when the file cannot be written, the message box says so; a cancelled dialog does nothing. A quiz
// (File > Export Quiz…) is the same page asking before each step what comes next.
void ExportLesson(const MainWindowLogic& logic, const platform::ListView& list,
                  const platform::StatusField& status, platform::FileDialogs& dialogs,
                  platform::MessageBox& messages, bool quiz = false);

}  // namespace velmar::lesson
