/*
 * Splits plain XML into tokens on several threads, then tells them in document order on the
 * caller's. Lex handles the declaration once, cuts the text at "<" into parts and has LexRun turn
 * each into tokens; Tell walks the parts, checks nesting and calls the events. Lex changes begun_
 * and the Lexed it is given, Tell the record of open elements, so one piece can be lexed while
 * another is told, provided each has its own Lexed. Tokens are views, so the text must stay
 * unchanged until Tell has finished with it. Pieces must be told in the order they were lexed.
 */
#include "network/import/simple_xml_tokenizer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "network/import/short_text.h"
#include "network/parallel_for.h"

namespace velmar {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
// ASCII alone: a name with any other letter ends early or is empty, and the callers then decline
// the markup.
bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}
bool IsNameChar(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Bytes that need a closer look in character data (1) and in an attribute's value (2); the rest stand for
// themselves.
constexpr std::array<std::uint8_t, 256> kSpecial = [] {
  std::array<std::uint8_t, 256> table{};
  for (int b = 0; b < 0x20; ++b) table[b] = 1 | 2;
  // Tab and line feed stand for themselves in text, but a parser turns them into spaces in an
  // attribute's value, where a view of the raw bytes would differ. A carriage return stays special
  // in both, as parsers rewrite it.
  table['\t'] = 2;
  table['\n'] = 2;
  for (int b = 0x7F; b < 0x100; ++b) table[b] = 1 | 2;  // DEL, which some parsers refuse, declined too
  table['&'] = 1 | 2;
  table['<'] = 1 | 2;
  table[']'] = 1;
  return table;
}();

// The length of the well-formed UTF-8 sequence of an XML character at the head of `s`, or 0. Surrogates,
// U+FFFE and U+FFFF are no XML characters.
std::size_t Utf8Length(const unsigned char* s, std::size_t size) {
  const unsigned char b = s[0];
  const auto follows = [&](std::size_t k) { return k < size && (s[k] & 0xC0) == 0x80; };
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms.
  if (b >= 0xC2 && b <= 0xDF) return follows(1) ? 2 : 0;
  if (b >= 0xE0 && b <= 0xEF) {
    if (!follows(1) || !follows(2)) return 0;
    if (b == 0xE0 && s[1] < 0xA0) return 0;   // overlong
    if (b == 0xED && s[1] >= 0xA0) return 0;  // a surrogate
    // EF BF BE is U+FFFE and EF BF BF is U+FFFF.
    if (b == 0xEF && s[1] == 0xBF && s[2] >= 0xBE) return 0;
    return 3;
  }
  if (b >= 0xF0 && b <= 0xF4) {
    if (!follows(1) || !follows(2) || !follows(3)) return 0;
    if (b == 0xF0 && s[1] < 0x90) return 0;   // overlong
    if (b == 0xF4 && s[1] >= 0x90) return 0;  // past U+10FFFF
    return 4;
  }
  return 0;
}

// Whether every byte of `run` is plain for the given class, or a well-formed UTF-8 character.
bool PlainRun(std::string_view run, std::uint8_t kind) {
  const auto* s = reinterpret_cast<const unsigned char*>(run.data());
  const std::size_t size = run.size();
  for (std::size_t k = 0; k < size;) {
    const unsigned char b = s[k];
    if ((kSpecial[b] & kind) == 0) {
      ++k;
    } else if (b >= 0x80) {
      const std::size_t length = Utf8Length(s + k, size - k);
      if (length == 0) return false;
      k += length;
    } else if (b == ']' && kind == 1) {
      // The sequence cannot hide across two runs: text is cut only at "<", so a run holds the
      // whole text between two tags.
      if (k + 2 < size && s[k + 1] == ']' && s[k + 2] == '>') return false;  // "]]>" ends no CDATA here
      ++k;
    } else {
      // Control bytes, "&" and "<" end here. Refusing "&" means no entity is ever decoded, which
      // is what lets tokens be plain views of the input.
      return false;
    }
  }
  return true;
}

std::size_t NameEnd(std::string_view text, std::size_t at) {
  // Returning `at` itself means there is no name here; callers test for that.
  if (at >= text.size() || !IsNameStart(text[at])) return at;
  ++at;
  while (at < text.size() && IsNameChar(text[at])) ++at;
  return at;
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[k]) != lower(b[k])) return false;
  }
  return true;
}

}  // namespace

SimpleXmlTokenizer::Step SimpleXmlTokenizer::Declaration(std::string_view text, std::size_t& at) {
  // <?xml version="1.0" encoding="UTF-8" standalone="yes"?>, the last two optional, in that order.
  const std::size_t end = text.find("?>", at);
  if (end == std::string_view::npos) return Step::kMore;
  // Past "<?xml"; the caller has seen that a blank follows.
  std::size_t k = at + 5;
  std::string_view expected[] = {"version", "encoding", "standalone"};
  std::size_t next = 0;
  while (true) {
    const std::size_t blanks = SkipBlanks(text, k);
    if (blanks == end) break;
    if (blanks == k) return Step::kDecline;
    k = blanks;
    const std::size_t nameEnd = NameEnd(text, k);
    const std::string_view name = text.substr(k, nameEnd - k);
    // Moves on to the expected name, passing over optional ones. After the version, "standalone"
    // takes next from 1 to 2 and matches; an "encoding" after it takes next from 3 nowhere and is
    // declined, as is a repeated or unknown name.
    while (next < 3 && name != expected[next]) {
      if (next == 0) return Step::kDecline;  // the version comes first
      ++next;
    }
    if (next == 3 || nameEnd + 2 > end || text[nameEnd] != '=') return Step::kDecline;
    const char quote = text[nameEnd + 1];
    if (quote != '"' && quote != '\'') return Step::kDecline;
    const std::size_t close = text.find(quote, nameEnd + 2);
    // The first "?>" is taken as the end, so a value holding "?>" has its closing quote beyond it
    // and is declined.
    if (close == std::string_view::npos || close >= end) return Step::kDecline;
    const std::string_view value = text.substr(nameEnd + 2, close - nameEnd - 2);
    if (next == 0 && value != "1.0") return Step::kDecline;
    if (next == 1 && !EqualsIgnoringCase(value, "utf-8")) return Step::kDecline;
    if (next == 2 && value != "yes" && value != "no") return Step::kDecline;
    ++next;
    k = close + 1;
  }
  if (next == 0) return Step::kDecline;
  at = end + 2;
  return Step::kDone;
}

bool SimpleXmlTokenizer::LexRun(std::string_view run, Part& part) {
  // Clearing keeps the vectors' memory, so a Part used again for the next piece seldom allocates.
  part.tokens.clear();
  part.attributes.clear();
  const std::size_t size = run.size();
  std::size_t at = 0;
  while (at < size) {
    if (run[at] != '<') {
      const void* found = std::memchr(run.data() + at, '<', size - at);
      const std::size_t end =
          found == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(found) - run.data());
      const std::string_view text = run.substr(at, end - at);
      if (!PlainRun(text, 1)) return false;
      part.tokens.push_back({text, 0, 0, Token::Kind::kText});
      at = end;
      continue;
    }
    // A tag: in plain XML no "<" comes before its ">", so it ends within the run.
    if (at + 1 == size || run[at + 1] == '!' || run[at + 1] == '?') return false;
    if (run[at + 1] == '/') {
      const std::size_t nameEnd = NameEnd(run, at + 2);
      const std::size_t close = SkipBlanks(run, nameEnd);
      if (nameEnd == at + 2 || close == size || run[close] != '>') return false;
      part.tokens.push_back({run.substr(at + 2, nameEnd - at - 2), 0, 0, Token::Kind::kEnd});
      at = close + 1;
      continue;
    }
    const std::size_t nameEnd = NameEnd(run, at + 1);
    if (nameEnd == at + 1) return false;
    // An index, not a pointer: the vector may move its elements as it grows.
    const auto first = static_cast<std::uint32_t>(part.attributes.size());
    std::size_t k = nameEnd;
    while (true) {
      const std::size_t blanks = SkipBlanks(run, k);
      if (blanks == size) return false;
      const char c = run[blanks];
      if (c == '>' || c == '/') {
        if (c == '/' && (blanks + 1 == size || run[blanks + 1] != '>')) return false;
        part.tokens.push_back({run.substr(at + 1, nameEnd - at - 1), first,
                               static_cast<std::uint16_t>(part.attributes.size() - first),
                               c == '/' ? Token::Kind::kEmpty : Token::Kind::kStart});
        at = blanks + (c == '/' ? 2 : 1);
        break;
      }
      if (blanks == k) return false;  // attributes are parted by blanks
      const std::size_t attributeEnd = NameEnd(run, blanks);
      if (attributeEnd == blanks) return false;
      const std::size_t equals = SkipBlanks(run, attributeEnd);
      if (equals == size || run[equals] != '=') return false;
      const std::size_t open = SkipBlanks(run, equals + 1);
      if (open == size || (run[open] != '"' && run[open] != '\'')) return false;
      // The value runs to the same kind of quote, so it may hold the other kind or a ">"; a "<" in
      // it is refused by PlainRun.
      const std::size_t close = run.find(run[open], open + 1);
      if (close == std::string_view::npos) return false;
      const std::string_view name = run.substr(blanks, attributeEnd - blanks);
      const std::string_view value = run.substr(open + 1, close - open - 1);
      // The cap also bounds the search for repeated names below, which compares each new name with
      // those before it.
      if (!PlainRun(value, 2) || part.attributes.size() - first == kMostAttributes) return false;
      for (std::size_t earlier = first; earlier < part.attributes.size(); ++earlier) {
        if (SameText(part.attributes[earlier].name, name)) return false;  // given twice
      }
      part.attributes.push_back({name, value});
      k = close + 1;
    }
  }
  return true;
}

bool SimpleXmlTokenizer::TellPart(const Part& part, XmlEvents& events) {
  for (const Token& token : part.tokens) {
    switch (token.kind) {
      case Token::Kind::kText:
        // Returning false further on does not take back events already told; the handler's results
        // must then be thrown away.
        if (openStarts_.empty()) {
          // Outside the document element only blanks are plain (a full parser tells no text of them).
          for (const char c : token.text) {
            if (!IsBlank(c)) return false;
          }
        } else {
          events.Characters(token.text);
        }
        break;
      case Token::Kind::kStart:
      case Token::Kind::kEmpty:
        if (rootEnded_) return false;  // a second document element
        events.StartElement(token.text, std::span<const XmlAttribute>(
                                            part.attributes.data() + token.attributes, token.attributeCount));
        if (token.kind == Token::Kind::kEmpty) {
          // An empty tag is told as a start and an end, so handlers need no case for it, and
          // `<osm/>` alone ends the document element.
          events.EndElement(token.text);
          if (openStarts_.empty()) rootEnded_ = true;
        } else {
          // The names of open elements lie end to end in openNames_, with their starts in
          // openStarts_. Inside osm and way these are "osmway" and {0, 3}: an end tag must match
          // what follows 3, "way", and the string is then cut back to "osm". The names are copied
          // because an element may stay open after its piece is gone.
          openStarts_.push_back(openNames_.size());
          openNames_.append(token.text);
        }
        break;
      case Token::Kind::kEnd:
        if (openStarts_.empty() ||
            !SameText(std::string_view(openNames_).substr(openStarts_.back()), token.text))
          return false;
        events.EndElement(token.text);
        openNames_.resize(openStarts_.back());
        openStarts_.pop_back();
        if (openStarts_.empty()) rootEnded_ = true;
        break;
    }
  }
  return true;
}

std::optional<std::size_t> SimpleXmlTokenizer::Feed(std::string_view text, bool last, XmlEvents& events) {
  const std::optional<std::size_t> read = Lex(text, last, lexed_);
  if (!read || !Tell(lexed_, last, events)) return std::nullopt;
  return read;
}

std::optional<std::size_t> SimpleXmlTokenizer::Lex(std::string_view text, bool last, Lexed& lexed) {
  // Cleared first, so that an early return leaves Tell no parts of an older piece.
  lexed.count_ = 0;
  std::size_t at = 0;
  if (!begun_) {
    // Fewer than six bytes cannot show whether "<?xml" and a blank begin the text; 0 asks the
    // caller to bring them again with more.
    if (text.size() < 6 && !last) return 0;
    if (text.starts_with("<?xml") && text.size() > 5 && IsBlank(text[5])) {
      const Step step = Declaration(text, at);
      if (step == Step::kDecline || (step == Step::kMore && last)) return std::nullopt;
      if (step == Step::kMore) return 0;
    }
    // Set once the declaration is complete or known to be absent; until then each call looks at
    // the head again.
    begun_ = true;
  }
  // Everything before the last "<" is whole tags and texts; the last tag may be unfinished.
  std::size_t end = text.size();
  if (!last) {
    // For "<osm><node" the last "<" is at 5: "<osm>" is lexed, 5 is returned, and the caller must
    // put "<node" before the next bytes. When the last "<" is the declaration's own, end < at, and
    // only the declaration counts as read.
    end = text.rfind('<');
    if (end == std::string_view::npos || end < at) return at;
  }
  const std::size_t size = end - at;
  const std::size_t count = PartCount(size, std::size_t{1} << 19);
  if (lexed.parts_.size() < count) lexed.parts_.resize(count);
  std::vector<std::size_t> bounds(count + 1, end);
  bounds[0] = at;
  for (std::size_t p = 1; p < count; ++p) {
    // Each cut moves on to the next "<", so no tag or text is split: a cut meant for 50 with the
    // next "<" at 57 gives parts ending and beginning at 57. The max keeps cuts from going
    // backwards after a long text; a part may then be empty, which LexRun accepts.
    const std::size_t from = std::max(bounds[p - 1], at + PartBegin(size, count, p));
    const std::size_t tag = text.find('<', from);
    bounds[p] = tag == std::string_view::npos || tag > end ? end : tag;
  }
  lexed.lexed_.assign(count, 0);
  ParallelFor(count, [&](std::size_t p) {
    // Each call writes just its own part and its own slot. A refused part is noted here and not
    // returned, so Lex can succeed on text that Tell then declines.
    lexed.lexed_[p] = LexRun(text.substr(bounds[p], bounds[p + 1] - bounds[p]), lexed.parts_[p]) ? 1 : 0;
  });
  lexed.count_ = count;
  return end;
}

bool SimpleXmlTokenizer::Tell(const Lexed& lexed, bool last, XmlEvents& events) {
  for (std::size_t p = 0; p < lexed.count_; ++p) {
    if (!lexed.lexed_[p] || !TellPart(lexed.parts_[p], events)) return false;
  }
  // The last piece must leave the document element ended, so an empty document or one cut short is
  // declined.
  return !last || (rootEnded_ && openStarts_.empty());
}

}  // namespace velmar
