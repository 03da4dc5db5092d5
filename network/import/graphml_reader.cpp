/*
 * Reads GraphML in up to two passes: the fast tokenizer goes first, and when it declines, expat
 * starts again from the beginning of the text or file. Both passes drive a GraphMlBuilder, which
 * gathers the graph and is asked for it through Finish once the last piece has been fed. A fault
 * in the first pass leaves it only as an empty result; in the second it is thrown as a FileError.
 * Cancelling is kept apart from declining, so that a cancelled read does not begin the second
 * pass.
 */
#include "network/import/graphml_reader.h"

#include <expat.h>

#include <memory>
#include <optional>
#include <vector>

#include "network/import/graphml_builder.h"
#include "network/import/plain_xml_file.h"
#include "network/import/simple_xml_tokenizer.h"
#include "network/import/text_lines.h"
#include "platform/file_error.h"
#include "platform/text_file_reader.h"

namespace velmar {
namespace {

// Lines are gathered into pieces of about a megabyte: the file itself is never held whole.
constexpr std::size_t kPiece = 1 << 20;

// Expat telling the builder what it reads.
class ExpatGraphMlParser {
 public:
  // Both the line callback and expat's user data hold `this`, so the object has to stay where it
  // was constructed.
  explicit ExpatGraphMlParser(const std::string& path)
      : path_(path),
        parser_(XML_ParserCreate(nullptr)),
        builder_(
            path, [this] { return static_cast<std::size_t>(XML_GetCurrentLineNumber(parser_.get())); },
            GraphMlBuilder::IdChecks::kAtOnce) {
    if (!parser_) throw std::bad_alloc();
    XML_SetUserData(parser_.get(), this);
    XML_SetElementHandler(parser_.get(), &ExpatGraphMlParser::Start, &ExpatGraphMlParser::End);
    XML_SetCharacterDataHandler(parser_.get(), &ExpatGraphMlParser::Text);
  }

  // Hands the text to expat in slices whose size fits its int parameter: 40,000,000 bytes go as
  // 16,777,216, 16,777,216 and 6,445,568. The `last` flag is passed on with the final slice alone,
  // since expat takes no more text after it.
  void Feed(std::string_view text, bool last) {
    constexpr std::size_t kMostAtOnce = 1 << 24;  // pieces an int can count
    std::size_t at = 0;
    // The body runs once even for empty text: the last piece is empty when the one before it ended
    // exactly at the file's end, and expat must still be told that the document is over.
    do {
      const std::size_t size = std::min(kMostAtOnce, text.size() - at);
      const bool end = last && at + size == text.size();
      if (XML_Parse(parser_.get(), text.data() + at, static_cast<int>(size), end) != XML_STATUS_OK) {
        // Stopping the parser also makes XML_Parse fail, so the builder's fault is looked at
        // first; otherwise a fault of meaning would be reported as malformed XML.
        if (builder_.Fault()) throw *builder_.Fault();
        throw platform::FileError(
            path_, LinePlace(XML_GetCurrentLineNumber(parser_.get())),
            std::string("malformed XML: ") + XML_ErrorString(XML_GetErrorCode(parser_.get())));
      }
      at += size;
    } while (at < text.size());
  }

  ImportedGraph Finish() { return builder_.Finish(); }

 private:
  struct FreeParser {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
  };

  // The handlers cannot throw through the parser: a fault of meaning stops it.
  void StopAtFault() {
    // XML_FALSE makes the stop final rather than a pause, so XML_Parse returns an error and Feed
    // gets to throw.
    if (builder_.Fault()) XML_StopParser(parser_.get(), XML_FALSE);
  }
  static void Start(void* self, const XML_Char* element, const XML_Char** attributes) {
    auto& parser = *static_cast<ExpatGraphMlParser*>(self);
    parser.attributes_.clear();
    // Expat lists names and values by turns and ends with a null pointer, hence the step of two.
    // The vector is a member so that its storage is used again for the next element.
    for (const XML_Char** a = attributes; *a != nullptr; a += 2) parser.attributes_.push_back({a[0], a[1]});
    parser.builder_.StartElement(element, parser.attributes_);
    parser.StopAtFault();
  }
  static void End(void* self, const XML_Char* element) {
    auto& parser = *static_cast<ExpatGraphMlParser*>(self);
    parser.builder_.EndElement(element);
    parser.StopAtFault();
  }
  // The text has no terminating zero, so its length must go with it. Expat may split one run of
  // text over several calls, which the builder joins by appending.
  static void Text(void* self, const XML_Char* text, int length) {
    static_cast<ExpatGraphMlParser*>(self)->builder_.Characters(
        std::string_view(text, static_cast<std::size_t>(length)));
  }

  const std::string& path_;
  std::unique_ptr<XML_ParserStruct, FreeParser> parser_;
  GraphMlBuilder builder_;
  std::vector<XmlAttribute> attributes_;
};

// The fast tokenizer telling the builder what it reads. Any fault, of form or of meaning, only declines:
// expat reads the file again and names it.
class SimpleGraphMlParser {
 public:
  // The line is given as 0 because no message of this pass reaches the user. Checking ids in
  // batches is allowed for the same reason: a fault found late still leads to the second pass.
  explicit SimpleGraphMlParser(const std::string& path)
      : builder_(
            path, [] { return std::size_t{0}; }, GraphMlBuilder::IdChecks::kInBatches) {}

  // How much of `text` was read (the rest is to be given again); nothing when declined.
  std::optional<std::size_t> Feed(std::string_view text, bool last) {
    const std::optional<std::size_t> read = tokenizer_.Feed(text, last, builder_);
    // A fault of meaning declines the text even when the tokenizer could read its form.
    if (builder_.Fault()) return std::nullopt;
    return read;
  }

  // The callback holds `this`, so the reader must not be used after this parser is gone.
  PlainXmlReader Reader() {
    return {tokenizer_, builder_, [this] { return builder_.Fault().has_value(); }};
  }

  // Some faults show only here, such as an edge naming a node the file lacks. They become a
  // decline like the others, while std::bad_alloc passes through.
  std::optional<ImportedGraph> Finish() {
    try {
      return builder_.Finish();
    } catch (const platform::FileError&) {
      return std::nullopt;
    }
  }

 private:
  SimpleXmlTokenizer tokenizer_;
  GraphMlBuilder builder_;
};

std::optional<ImportedGraph> ReadSimple(std::string_view text, const std::string& path) {
  SimpleGraphMlParser parser(path);
  if (!parser.Feed(text, true)) return std::nullopt;
  return parser.Finish();
}

// What reading the file with the fast tokenizer came to.
struct SimpleRead {
  std::optional<ImportedGraph> graph;  // nothing: declined, or cancelled
  bool cancelled = false;
};

SimpleRead ReadFileSimple(const std::string& path,
                          const std::function<bool(std::uint64_t, std::uint64_t)>& progress) {
  SimpleGraphMlParser parser(path);
  const PlainXmlRead read = FeedPlainXmlFile(path, progress, parser.Reader());
  if (read == PlainXmlRead::kCancelled) return {std::nullopt, true};
  if (read == PlainXmlRead::kDeclined) return {};
  // An empty graph with `cancelled` false tells the caller to go on to expat.
  return {parser.Finish(), false};
}

std::optional<ImportedGraph> ReadFileWithExpat(
    const std::string& path, const std::function<bool(std::uint64_t, std::uint64_t)>& progress) {
  platform::TextFileReader reader(path);
  const std::uint64_t size = reader.Size();
  if (progress) reader.OnPiece([&](std::uint64_t bytes) { return progress(bytes, size); });
  ExpatGraphMlParser parser(path);
  std::string piece;
  std::string line;
  while (reader.ReadLine(line)) {
    piece += line;
    piece += '\n';
    // Pieces end between lines but may cut an element in two; expat keeps its state from one call
    // to the next.
    if (piece.size() >= kPiece) {
      parser.Feed(piece, false);
      piece.clear();
    }
  }
  // This has to come before the last Feed: a cancelled read leaves half a document, which expat
  // would report as malformed.
  if (reader.Stopped()) return std::nullopt;
  parser.Feed(piece, true);
  return parser.Finish();
}

}  // namespace

ImportedGraph ReadGraphMlWithExpat(std::string_view text, const std::string& path) {
  ExpatGraphMlParser parser(path);
  parser.Feed(text, true);
  return parser.Finish();
}

ImportedGraph ReadGraphMl(std::string_view text, const std::string& path) {
  if (std::optional<ImportedGraph> graph = ReadSimple(text, path)) return std::move(*graph);
  return ReadGraphMlWithExpat(text, path);
}

std::optional<ImportedGraph> ReadGraphMlFile(
    const std::string& path, const std::function<bool(std::uint64_t, std::uint64_t)>& progress) {
  SimpleRead simple = ReadFileSimple(path, progress);
  if (simple.cancelled) return std::nullopt;
  if (simple.graph) return std::move(simple.graph);
  simple = {};
  return ReadFileWithExpat(path, progress);
}

}  // namespace velmar
