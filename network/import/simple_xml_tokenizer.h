// A fast reader of the plain XML most files are, handing its elements and text on as a full XML parser
// would; whatever lies outside that plain form it declines, and a full parser reads the file instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmar {

struct XmlAttribute {
  std::string_view name;
  std::string_view value;
};

// What a reader of XML is told, in the file's order. The views last only for the call.
class XmlEvents {
 public:
  virtual void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) = 0;
  virtual void EndElement(std::string_view name) = 0;
  virtual void Characters(std::string_view text) = 0;

 protected:
  ~XmlEvents() = default;
};

// Reads well-formed UTF-8 XML made only of elements, attributes and character data, after an optional XML
// declaration naming version 1.0 and UTF-8. Declined, and never half-told as though it were fine: an entity
// or character reference, CDATA, a comment, a processing instruction, a document type, a byte order mark,
// a carriage return in text, a tab or line end inside an attribute's value (a full parser would change
// them), a name that is not plain ASCII, a tag of more than kMostAttributes attributes, and every fault of
// well-formedness. A declined text may still be good XML: only a full parser can tell.
class SimpleXmlTokenizer {
 public:
  static constexpr std::size_t kMostAttributes = 64;

  // Reads the whole tokens at the head of `text` and tells them; returns how many bytes it read (the rest,
  // an unfinished tag or text, is to be given again with what follows), or nothing when it declines.
  // `last`: the text is the end of the document. A long text is cut into parts at tags, each part's tags
  // read on a core of its own; what they found is then told in order.
  std::optional<std::size_t> Feed(std::string_view text, bool last, XmlEvents& events);

 private:
  struct Part;

 public:
  // A text's tokens, read and not yet told.
  class Lexed {
    friend class SimpleXmlTokenizer;
    std::vector<Part> parts_;
    std::vector<std::uint8_t> lexed_;  // by part: its tokens were read
    std::size_t count_ = 0;
  };
  // Feed in two halves, so that the next text can be read on the other cores while this one is told: Lex
  // reads the whole tokens at the head of `text` into `lexed` and returns how many bytes they take, or
  // nothing when it declines; Tell then tells them (false: declined). The text must outlive the telling. A
  // text may be lexed while the one before it is told, never while another is lexed.
  std::optional<std::size_t> Lex(std::string_view text, bool last, Lexed& lexed);
  bool Tell(const Lexed& lexed, bool last, XmlEvents& events);

 private:
  enum class Step { kDone, kMore, kDecline };
  struct Token {
    std::string_view text;         // the element's name, or the text
    std::uint32_t attributes = 0;  // where its attributes begin in the part's list
    std::uint16_t attributeCount = 0;
    enum class Kind : std::uint8_t { kStart, kEmpty, kEnd, kText } kind = Kind::kText;
  };
  struct Part {
    std::vector<Token> tokens;
    std::vector<XmlAttribute> attributes;
  };

  static Step Declaration(std::string_view text, std::size_t& at);
  // The tokens of a run of whole tags and texts; false when it declines.
  static bool LexRun(std::string_view run, Part& part);
  // Tells a part's tokens, keeping the open elements; false when they are not well formed.
  bool TellPart(const Part& part, XmlEvents& events);

  bool begun_ = false;                   // the declaration's place has been read
  bool rootEnded_ = false;               // the document element has ended
  std::string openNames_;                // the open elements' names, end to end
  std::vector<std::size_t> openStarts_;  // where each begins in openNames_
  Lexed lexed_;                          // Feed's
};

}  // namespace velmar
