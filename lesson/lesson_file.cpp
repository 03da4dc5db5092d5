#include "lesson/lesson_file.h"

#include <fstream>

#include "lesson/lesson_page.h"

namespace velmar::lesson {

bool WriteLessonFile(const LessonData& lesson, const std::string& path, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = path + ": cannot be opened for writing";
    return false;
  }
  WriteLessonPage(lesson, out);
  out.close();
  if (out) return true;
  error = path + ": cannot be written completely";
  return false;
}

}  // namespace velmar::lesson
