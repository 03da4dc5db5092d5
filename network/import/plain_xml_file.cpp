#include "network/import/plain_xml_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <future>
#include <system_error>

#include "platform/file_error.h"
#include "platform/text_file_reader.h"

namespace velmar {
namespace {

// The file open for reading, closed however the reading ends.
class OpenFile {
 public:
  explicit OpenFile(const std::string& path) : path_(path) {
    // The reader refuses what is no regular file with the same messages as every other Open; the file is
    // then opened again here to be read in large pieces, and refused alike should it have changed.
    platform::TextFileReader checked(path);
    size_ = checked.Size();
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) throw platform::FileError(platform::FileErrorKindFromErrno(errno), path);
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
      ::close(fd_);
      throw platform::FileError(platform::FileErrorKind::NotRegularFile, path);
    }
  }
  ~OpenFile() { ::close(fd_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  std::uint64_t Size() const { return size_; }

  // Appends up to `most` bytes to `text`; false at the end of the file.
  bool Read(std::string& text, std::size_t most) {
    const std::size_t old = text.size();
    text.resize(old + most);
    std::size_t got = 0;
    while (got < most) {
      const ssize_t n = ::read(fd_, text.data() + old + got, most - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw platform::FileError(platform::FileErrorKind::ReadFailed, path_);
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(old + got);
    return got > 0;
  }

 private:
  const std::string& path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

// Drops every carriage return before a line feed in text[from, end), as a line reader does: XML reads a
// line end either way. A carriage return at the very end is kept back (`heldBack`) until the next byte
// is known.
void DropCarriageReturns(std::string& text, std::size_t from, bool& heldBack) {
  if (heldBack) {
    heldBack = false;
    if (from == text.size() || text[from] != '\n') text.insert(from++, 1, '\r');
  }
  const void* first = std::memchr(text.data() + from, '\r', text.size() - from);
  if (first == nullptr) return;
  std::size_t w = static_cast<std::size_t>(static_cast<const char*>(first) - text.data());
  for (std::size_t r = w; r < text.size(); ++r) {
    if (text[r] == '\r') {
      if (r + 1 == text.size()) {
        heldBack = true;
        continue;
      }
      if (text[r + 1] == '\n') continue;
    }
    text[w++] = text[r];
  }
  text.resize(w);
}

}  // namespace

PlainXmlRead FeedPlainXmlFile(const std::string& path,
                              const std::function<bool(std::uint64_t, std::uint64_t)>& progress,
                              PlainXmlReader reader) {
  // Pieces large enough to share among the cores, small enough that their tokens take little memory.
  constexpr std::size_t kPiece = std::size_t{1} << 23;
  constexpr std::size_t kLongestRest = std::size_t{1} << 24;
  OpenFile file(path);
  std::uint64_t bytesRead = 0;
  bool heldBack = false;
  // Appends the next bytes of the file to `piece`; false at its end.
  const auto readOn = [&](std::string& piece) {
    const std::size_t old = piece.size();
    const bool more = file.Read(piece, kPiece);
    bytesRead += piece.size() - old;
    DropCarriageReturns(piece, old, heldBack);
    return more;
  };
  // Two pieces and their tokens: one told while the other is lexed.
  std::array<std::string, 2> pieces;
  std::array<SimpleXmlTokenizer::Lexed, 2> lexed;
  bool more = readOn(pieces[0]);
  if (progress && more && !progress(bytesRead, file.Size())) return PlainXmlRead::kCancelled;
  std::optional<std::size_t> read = reader.tokenizer.Lex(pieces[0], !more, lexed[0]);
  for (std::size_t now = 0;; now ^= 1) {
    if (!read) return PlainXmlRead::kDeclined;
    if (!more) {
      return reader.tokenizer.Tell(lexed[now], true, reader.events) && !reader.declined()
                 ? PlainXmlRead::kRead
                 : PlainXmlRead::kDeclined;
    }
    std::string& next = pieces[now ^ 1];
    next.assign(pieces[now], *read);
    if (next.size() > kLongestRest) return PlainXmlRead::kDeclined;
    more = readOn(next);
    if (progress && more && !progress(bytesRead, file.Size())) return PlainXmlRead::kCancelled;
    const auto lexNext = [&, last = !more] { return reader.tokenizer.Lex(next, last, lexed[now ^ 1]); };
    std::future<std::optional<std::size_t>> lexing;
    try {
      lexing = std::async(std::launch::async, lexNext);
    } catch (const std::system_error&) {
      // No thread to be had: the next piece is lexed after this one is told.
    }
    const bool told = reader.tokenizer.Tell(lexed[now], false, reader.events) && !reader.declined();
    read = lexing.valid() ? lexing.get() : lexNext();
    if (!told) return PlainXmlRead::kDeclined;
  }
}

}  // namespace velmar
