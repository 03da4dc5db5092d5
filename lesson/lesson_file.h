// Saving a lesson page to a file.
#pragma once

#include <string>
#include <vector>

#include "lesson/lesson_data.h"

namespace velmar::lesson {

// Writes the page so that it replaces the file only once all of it is on disk. Throws platform::FileError
// when the file cannot be written or is one of `inputs`.
void SaveLessonFile(const LessonData& lesson, const std::string& path,
                    const std::vector<std::string>& inputs = {});

}  // namespace velmar::lesson
