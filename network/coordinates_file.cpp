#include "network/coordinates_file.h"

#include <algorithm>
#include <string>

#include "network/coordinates_pass.h"
#include "network/line_ends.h"

namespace velmar {

bool PlaceCitiesFromFile(platform::TextFileReader& file, Network& network, BoundingBox& box, bool& placed,
                         std::size_t pieceBytes, std::size_t minimumPartBytes) {
  CoordinatesPlacer placer(network, minimumPartBytes);
  pieceBytes = std::max<std::size_t>(pieceBytes, 4);  // room for the mark and a byte after it
  std::string piece;
  piece.reserve(pieceBytes);
  bool first = true;
  for (;;) {
    // The piece holds what the last round left (a line not yet ended); it is topped up to its size.
    const std::size_t wanted = piece.size() < pieceBytes ? pieceBytes - piece.size() : pieceBytes;
    if (!file.ReadMore(piece, wanted)) return false;
    const bool atEnd = file.AtEnd();
    // The mark can only be at the start of the first piece, which is whole unless the file is shorter.
    const std::size_t skip = first && piece.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    first = false;
    const std::size_t end = skip + WholeLinesEnd(std::string_view(piece).substr(skip), atEnd);
    MendLineEnds(piece.data() + skip, piece.data() + end);
    if (end > skip) placer.Place(std::string_view(piece).substr(skip, end - skip));
    if (atEnd) break;
    piece.erase(0, end);
  }
  if (placer.Placed()) placed = true;
  box.Include(placer.Box());
  return true;
}

}  // namespace velmar
