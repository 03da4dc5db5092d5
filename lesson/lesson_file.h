// Saving a lesson page to a file.
#pragma once

#include <string>

#include "lesson/lesson_data.h"

namespace velmar::lesson {

// Writes the page; false, with the path and the reason, when the file cannot be written completely.
bool WriteLessonFile(const LessonData& lesson, const std::string& path, std::string& error);

}  // namespace velmar::lesson
