// Reads fuzzed bytes as a file through the line reader and splits every line as a mileage and a coordinates
// line, checking each against a plain reading of the rules.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/plain_loading.h"
#include "network/coordinates_line.h"
#include "network/line_ends.h"
#include "network/road_line.h"
#include "platform/text_file_reader.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "line reader fuzzer: %s\n", what);
  std::abort();
}

bool Blank(char c) {
  return c == ' ' || c == '\t';
}
bool White(char c) {
  return Blank(c) || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view SkipWhite(std::string_view text) {
  while (!text.empty() && White(text.front())) text.remove_prefix(1);
  return text;
}

// The text before the first blank and the text from it on (no blank: an empty field and the whole text).
std::pair<std::string_view, std::string_view> CutAtBlank(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (Blank(text[i])) return {text.substr(0, i), text.substr(i)};
  return {std::string_view(), text};
}

int Descriptor() {
  static const int fd = ::memfd_create("velmar-line-reader-fuzz", 0);
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int fd = Descriptor();
  Check(fd >= 0 && ::ftruncate(fd, 0) == 0 && ::pwrite(fd, data, size, 0) == static_cast<ssize_t>(size),
        "the input file");

  std::vector<std::string> lines;
  {
    velmar::platform::TextFileReader reader("/proc/self/fd/" + std::to_string(fd));
    Check(reader.Size() == size, "the size");
    std::string line;
    while (reader.ReadLine(line)) lines.push_back(line);
    Check(reader.BytesRead() == size, "every byte read");
  }
  Check(lines == velmar::fuzz::PlainLines(bytes), "the lines");
  {
    // The mending loading does before it splits a file's text.
    std::string mended(bytes);
    velmar::MendLineEnds(mended);
    Check(velmar::fuzz::PlainLines(mended) == velmar::fuzz::PlainFileLines(bytes), "the mended line ends");
  }

  for (const std::string& line : lines) {
    const std::string_view text = SkipWhite(line);
    Check(velmar::HoldsRoad(line) == !text.empty(), "a blank line holds no road");

    const auto [first, afterFirst] = CutAtBlank(text);
    const auto [second, lengthText] = CutAtBlank(SkipWhite(afterFirst));
    const velmar::RoadLine road = velmar::SplitRoadLine(line);
    Check(road.firstName == first && road.secondName == second, "the road line's names");
    // A plain decimal length of a few digits reads as itself.
    const std::string_view digits = SkipWhite(lengthText);
    std::size_t n = 0;
    while (n < digits.size() && digits[n] >= '0' && digits[n] <= '9') ++n;
    if (n > 0 && n <= 9 && digits.front() != '*')
      Check(road.length == std::atoi(std::string(digits.substr(0, n)).c_str()), "the road line's length");

    const auto [name, afterName] = CutAtBlank(line);
    Check(velmar::SplitCoordinatesLine(line).name == SkipWhite(name), "the coordinates line's name");
    (void)afterName;
  }
  return 0;
}
