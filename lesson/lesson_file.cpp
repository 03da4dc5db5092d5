#include "lesson/lesson_file.h"

#include <sstream>

#include "lesson/lesson_page.h"
#include "platform/text_file_writer.h"

namespace velmar::lesson {

void SaveLessonFile(const LessonData& lesson, const std::string& path) {
  std::ostringstream page;
  WriteLessonPage(lesson, page);
  platform::TextFileWriter file(path);
  file.Write(page.view());
  file.Commit();
}

}  // namespace velmar::lesson
