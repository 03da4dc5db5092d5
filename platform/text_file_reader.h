// Reading a text file line by line: lines of any length, a carriage return before a line feed dropped.
#pragma once

#include <string>

namespace velmar::platform {

// Every byte is data, NUL included; only "\n" ends a line. Throws FileError when the file cannot be opened
// (a folder counts as one that cannot) or a read fails.
class TextFileReader {
 public:
  explicit TextFileReader(std::string path);
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // The next line without its line end; false at the end of the file.
  bool ReadLine(std::string& line);

 private:
  bool Fill();

  std::string path_;
  int fd_ = -1;
  std::string buffer_;
  std::size_t position_ = 0;
  bool atEnd_ = false;
};

}  // namespace velmar::platform
