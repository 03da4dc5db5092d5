/*
 * Guesses a file's format from its path and first bytes. The order of the tests decides: the
 * mileage ending, then the marks of binary formats, then the other endings, and only then a look
 * at the text. The text tests see just the head, so whatever they need must lie within it. When
 * nothing matches, the answer is the mileage format.
 */
#include "network/import/network_format.h"

#include <string>

namespace velmar {
namespace {

// Lowers ASCII letters only, and only in the last part of the path: "/Maps/Town.GraphML" gives
// "town.graphml".
std::string LowerFileName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return name;
}

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() &&
         (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
    text.remove_prefix(1);
  return text;
}

// The name of the first element, past a byte order mark, the XML declaration, comments and a DOCTYPE.
std::string_view FirstElement(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (true) {
    text = SkipBlanks(text);
    if (!text.starts_with("<")) return {};
    // An empty `close` leaves two cases: a "<!" declaration, skipped to its ">", or the element
    // itself.
    const std::string_view close = text.starts_with("<!--") ? "-->" : text.starts_with("<?") ? "?>" : "";
    if (close.empty() && text.starts_with("<!")) {
      const std::size_t end = text.find('>');
      if (end == std::string_view::npos) return {};
      text.remove_prefix(end + 1);
      continue;
    }
    if (close.empty()) {
      text.remove_prefix(1);
      // The name ends at a blank, ">" or "/", so "<osm version=" gives "osm". If the head stops
      // inside the name, the part that is there is returned.
      std::size_t end = 0;
      while (end < text.size() && text[end] != ' ' && text[end] != '>' && text[end] != '/' &&
             text[end] != '\t' && text[end] != '\r' && text[end] != '\n')
        ++end;
      return text.substr(0, end);
    }
    const std::size_t end = text.find(close);
    // A comment or declaration not closed within the head hides the element, and the empty name
    // matches no format.
    if (end == std::string_view::npos) return {};
    text.remove_prefix(end + close.size());
  }
}

std::string_view FirstLine(std::string_view text) {
  // Without a newline, find gives npos and substr returns the whole text.
  return text.substr(0, text.find('\n'));
}

// Lets comment lines pass until the problem line "p sp " is met; any other line, even an empty
// one, settles it as not DIMACS.
bool LooksLikeDimacs(std::string_view text) {
  while (!text.empty()) {
    const std::string_view line = FirstLine(text);
    if (line.starts_with("p sp ")) return true;
    if (line != "c" && line != "c\r" && !line.starts_with("c ")) return false;
    // This line has no newline after it, so nothing follows, and removing size + 1 bytes would go
    // past the end.
    if (line.size() == text.size()) return false;
    text.remove_prefix(line.size() + 1);
  }
  return false;
}

// Asks for a header line with the columns from, to and length, in any order and among others.
// Quotes, blanks and case are ignored: `"From", To,LENGTH` passes.
bool LooksLikeCsv(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::string_view line = FirstLine(text);
  if (line.find(',') == std::string_view::npos) return false;
  bool from = false, to = false, length = false;
  std::size_t at = 0;
  while (at <= line.size()) {
    std::size_t end = line.find(',', at);
    if (end == std::string_view::npos) end = line.size();
    std::string field(line.substr(at, end - at));
    std::erase_if(field, [](char c) { return c == '"' || c == ' ' || c == '\r' || c == '\t'; });
    for (char& c : field) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    from = from || field == "from";
    to = to || field == "to";
    length = length || field == "length";
    // After the last field this is size + 1, which ends the loop; the `<=` there lets an empty
    // field after a closing comma be visited too.
    at = end + 1;
  }
  return from && to && length;
}

}  // namespace

NetworkFormat DetectNetworkFormat(std::string_view path, std::string_view head) {
  const std::string name = LowerFileName(path);
  if (name.ends_with(".aaa")) return NetworkFormat::kMileage;
  // bzip2: "BZh", the block size, the first block's mark; gzip: its two bytes and "deflate".
  if (head.size() >= 10 && head.starts_with("BZh") && head[3] >= '1' && head[3] <= '9' &&
      head.substr(4, 6) == "1AY&SY")
    return NetworkFormat::kOsmBzip2;
  // These marks go before the endings below, so a gzip file named "roads.csv" is taken for
  // compressed OpenStreetMap data.
  if (head.starts_with("\x1f\x8b\x08")) return NetworkFormat::kOsmGzip;
  // A PBF file begins with the length of its first block's header, then that header's type, "OSMHeader".
  if (head.size() >= 15 && head.substr(4, 11) == std::string_view("\x0a\x09OSMHeader", 11))
    return NetworkFormat::kOsmPbf;
  // From here the name decides, which also works when the head is empty because the file could not
  // be opened.
  if (name.ends_with(".osm.pbf") || name.ends_with(".pbf")) return NetworkFormat::kOsmPbf;
  if (name.ends_with(".osm.bz2")) return NetworkFormat::kOsmBzip2;
  if (name.ends_with(".osm.gz")) return NetworkFormat::kOsmGzip;
  if (name.ends_with(".osm")) return NetworkFormat::kOsmXml;
  if (name.ends_with(".graphml")) return NetworkFormat::kGraphMl;
  if (name.ends_with(".gr")) return NetworkFormat::kDimacs;
  if (name.ends_with(".csv")) return NetworkFormat::kCsv;
  // Reached only when the ending tells nothing, as with "town.xml" or "town.txt".
  const std::string_view element = FirstElement(head);
  if (element == "osm") return NetworkFormat::kOsmXml;
  if (element == "graphml") return NetworkFormat::kGraphMl;
  if (LooksLikeDimacs(head)) return NetworkFormat::kDimacs;
  if (LooksLikeCsv(head)) return NetworkFormat::kCsv;
  return NetworkFormat::kMileage;
}

}  // namespace velmar
