#include "lesson/lesson_file.h"

#include <ostream>
#include <streambuf>

#include "lesson/lesson_page.h"
#include "platform/checked_file_writer.h"

namespace velmar::lesson {
namespace {

// Hands the page to the file as it is written, so that a big lesson never stands in memory whole.
class FileBuffer : public std::streambuf {
 public:
  explicit FileBuffer(platform::CheckedFileWriter& file) : file_(file) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    file_.Write(std::string_view(&byte, 1));
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    file_.Write(std::string_view(text, static_cast<std::size_t>(count)));
    return count;
  }

 private:
  platform::CheckedFileWriter& file_;
};

}  // namespace

void SaveLessonFile(const LessonData& lesson, const std::string& path,
                    const std::vector<std::string>& inputs) {
  platform::CheckedFileWriter file(path, inputs);
  FileBuffer buffer(file);
  std::ostream page(&buffer);
  // A failed write throws the file's error out of the stream as it is.
  page.exceptions(std::ios::badbit);
  WriteLessonPage(lesson, page);
  file.Commit();
}

}  // namespace velmar::lesson
