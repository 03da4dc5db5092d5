// Reading a text file line by line: lines of any length, a carriage return before a line feed dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace velmar::platform {

// Every byte is data, NUL included; only "\n" ends a line. Only regular files are read: a device, a pipe or
// a socket could block the reader forever or never end, so it is refused before anything is read from it.
//
// Throws FileError when the file cannot be opened (a folder is IsFolder; a device, pipe or
// socket is NotRegularFile) or a read fails (ReadFailed, whatever the system's reason). Allocation failure
// on a line too long for memory propagates as std::bad_alloc.
class TextFileReader {
 public:
  // Told how many bytes have been read so far after every piece read from the file; returning false stops
  // the reading: ReadLine then returns false and Stopped() is true.
  using PieceCallback = std::function<bool(std::uint64_t bytesRead)>;

  explicit TextFileReader(std::string path);
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // The next line without its line end; false at the end of the file or once stopped.
  bool ReadLine(std::string& line);

  // The rest of the file in one piece, read in large pieces (told to OnPiece like any other); false once
  // stopped. Allocation failure propagates as std::bad_alloc.
  bool ReadAll(std::string& text);
  // Appends the next `bytes` bytes of the file to `text`, fewer only at its end (AtEnd() is then true), read
  // in large pieces told to OnPiece; false once stopped. Allocation failure propagates as std::bad_alloc.
  bool ReadMore(std::string& text, std::size_t bytes);
  bool AtEnd() const { return atEnd_ && position_ >= buffer_.size(); }

  // The file's size when it was opened.
  std::uint64_t Size() const { return size_; }
  std::uint64_t BytesRead() const { return bytesRead_; }
  void OnPiece(PieceCallback callback) { onPiece_ = std::move(callback); }
  bool Stopped() const { return stopped_; }

 private:
  bool Fill();

  std::string path_;
  int fd_ = -1;
  std::string buffer_;
  std::size_t position_ = 0;
  bool atEnd_ = false;
  std::uint64_t size_ = 0;
  std::uint64_t bytesRead_ = 0;
  PieceCallback onPiece_;
  bool stopped_ = false;
};

// Whether the path names something that exists but is no regular file and no folder (a device, a pipe or a
// socket), symbolic links followed.
bool IsSpecialFile(const std::string& path);

}  // namespace velmar::platform
