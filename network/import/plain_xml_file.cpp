#include "network/import/plain_xml_file.h"

#include "platform/text_file_reader.h"

namespace velmar {

PlainXmlRead FeedPlainXmlFile(const std::string& path,
                              const std::function<bool(std::uint64_t, std::uint64_t)>& progress,
                              const std::function<std::optional<std::size_t>(std::string_view, bool)>& feed) {
  // Pieces large enough to share among the cores, small enough that their tokens take little memory.
  constexpr std::size_t kPiece = std::size_t{1} << 23;
  constexpr std::size_t kLongestRest = std::size_t{1} << 24;
  platform::TextFileReader reader(path);
  const std::uint64_t size = reader.Size();
  if (progress) reader.OnPiece([&](std::uint64_t bytes) { return progress(bytes, size); });
  std::string piece;
  std::size_t feedAt = kPiece;  // the piece is given again once it has grown a piece past what was left
  std::string line;
  while (reader.ReadLine(line)) {
    piece += line;
    piece += '\n';
    if (piece.size() < feedAt) continue;
    const std::optional<std::size_t> read = feed(piece, false);
    if (!read) return PlainXmlRead::kDeclined;
    piece.erase(0, *read);
    if (piece.size() > kLongestRest) return PlainXmlRead::kDeclined;
    feedAt = piece.size() + kPiece;
  }
  if (reader.Stopped()) return PlainXmlRead::kCancelled;
  return feed(piece, true) ? PlainXmlRead::kRead : PlainXmlRead::kDeclined;
}

}  // namespace velmar
