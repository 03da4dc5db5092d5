// The fast GraphML reading: the plain XML tokenizer, and its agreement with expat on every file, plain or
// not, good or bad.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "network/import/graphml_reader.h"
#include "network/import/import_numbers.h"
#include "network/import/simple_xml_tokenizer.h"
#include "platform/file_error.h"
#include "tests/core/imported_graph_text.h"
#include "tests/core/window_fixture.h"

namespace velmar {
namespace {

using testing::OutcomeOf;

std::string Fast(const std::string& text) {
  return OutcomeOf([&] { return ReadGraphMl(text, "g.graphml"); });
}
std::string Expat(const std::string& text) {
  return OutcomeOf([&] { return ReadGraphMlWithExpat(text, "g.graphml"); });
}

// The events a tokenizer tells, as text.
struct Recorder final : XmlEvents {
  std::string log;
  void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) override {
    log += "<" + std::string(name);
    for (const XmlAttribute& a : attributes) log += " " + std::string(a.name) + "=" + std::string(a.value);
    log += ">";
  }
  void EndElement(std::string_view name) override { log += "</" + std::string(name) + ">"; }
  void Characters(std::string_view text) override { log += "[" + std::string(text) + "]"; }
};

// The events of the text fed in two pieces cut at `cut` (whatever the first Feed leaves is given again),
// or "declined".
std::string Tokens(const std::string& text, std::size_t cut) {
  SimpleXmlTokenizer tokenizer;
  Recorder recorder;
  const std::optional<std::size_t> first =
      tokenizer.Feed(std::string_view(text).substr(0, cut), false, recorder);
  if (!first) return "declined";
  if (!tokenizer.Feed(std::string_view(text).substr(*first), true, recorder)) return "declined";
  // Adjacent texts are one text to a reader that appends them.
  std::string merged;
  for (std::size_t k = 0; k < recorder.log.size(); ++k) {
    if (recorder.log.compare(k, 2, "][") == 0) {
      ++k;
      continue;
    }
    merged += recorder.log[k];
  }
  return merged;
}

TEST(SimpleXmlTokenizer, TellsPlainXmlAlikeWhereverTheTextIsCut) {
  const std::string text =
      "<?xml version='1.0' encoding=\"utf-8\" standalone='no'?>\n<g:graphml a='1' b = \"x>y\"\n>"
      "<node id='n1'><data key='d0'> 4.5 </data></node>\n<edge target='b' source='a'/>"
      "<data key='d2'>Caf\xC3\xA9 ] ]> \xF0\x9F\x9A\x97</data></g:graphml >\n ";
  const std::string expected =
      "<g:graphml a=1 b=x>y><node id=n1><data key=d0>[ 4.5 ]</data></node>[\n]<edge target=b "
      "source=a></edge><data key=d2>[Caf\xC3\xA9 ] ]> \xF0\x9F\x9A\x97]</data></g:graphml>";
  for (std::size_t cut = 0; cut <= text.size(); ++cut) EXPECT_EQ(Tokens(text, cut), expected) << cut;
}

TEST(SimpleXmlTokenizer, DeclinesWhatOnlyAFullParserCanRead) {
  // Each is either good XML that a full parser would change or add to, or a fault it names.
  const std::vector<std::string> declined = {
      "<g>&amp;</g>",          // an entity
      "<g a='&#65;'/>",        // a character reference
      "<g><![CDATA[x]]></g>",  // CDATA
      "<g><!-- note --></g>",  // a comment
      "<?xml version='1.0'?><!DOCTYPE g><g/>",
      "<g><?pi x?></g>",   // a processing instruction
      "\xEF\xBB\xBF<g/>",  // a byte order mark
      "<?xml version='1.0' encoding='ISO-8859-1'?><g/>",
      "<?xml version='1.1'?><g/>",
      "<?xml encoding='UTF-8'?><g/>",  // no version
      " <?xml version='1.0'?><g/>",    // not at the start
      "<g>a\rb</g>",                   // a carriage return a parser makes a line feed
      "<g a='x\ty'/>",                 // a tab a parser makes a blank
      "<g a='x\ny'/>",
      "<g>\x01</g>",  // no XML character
      "<g>\x7F</g>",
      "<g>\xC3</g>",              // UTF-8 cut short
      "<g>\xC0\xAF</g>",          // overlong
      "<g>\xED\xA0\x80</g>",      // a surrogate
      "<g>\xEF\xBF\xBE</g>",      // U+FFFE
      "<g>\xF4\x90\x80\x80</g>",  // past U+10FFFF
      "<g\xC3\xA9/>",             // a name that is not ASCII
      "<g>]]></g>",
      "<g a='1' a='2'/>",  // an attribute twice
      "<g a='1'b='2'/>",   // attributes not parted
      "<g a=1/>",
      "<g a='1/>",
      "<g a='<'/>",
      "<g></h>",
      "<g><h></g></h>",
      "<g>",
      "<g/><h/>",  // two document elements
      "<g/>x",
      "x<g/>",
      "</g>",
      "<g/ >",
      "< g/>",
      "<1g/>",
      "",
      "<g></g",
  };
  for (const std::string& text : declined) {
    EXPECT_EQ(Tokens(text, text.size()), "declined") << text;
    EXPECT_EQ(Tokens(text, text.size() / 2), "declined") << text;
  }
  std::string many = "<g";
  for (std::size_t a = 0; a <= SimpleXmlTokenizer::kMostAttributes; ++a)
    many += " a" + std::to_string(a) + "=''";
  EXPECT_EQ(Tokens(many + "/>", 0), "declined");
}

// Cases where the fast path must agree with expat: read by itself, or declined and read by expat.
TEST(GraphMlFastReader, AgreesWithExpatOnGoodAndBadFiles) {
  const std::string keys =
      "<key id='y' for='node' attr.name='y'/><key id='x' for='node' attr.name='x'/>"
      "<key id='n' for='node' attr.name='name'/><key id='l' for='edge' attr.name='length'/>"
      "<key id='w' for='all' attr.name='weight'/>";
  const std::vector<std::string> bodies = {
      // Plain: attributes in any order, edges before their nodes, nested data, namespaces.
      "<graph edgedefault='directed'><edge target='2' source='1'><data key='l'>12.6</data></edge>"
      "<node id='1'><data key='y'>1.5</data><data key='x'>2</data><data key='n'> Main St </data></node>"
      "<node id='2'><data key='x'>2.001</data><data key='y'>1.5</data></node>"
      "<edge source='2' target='1'><data key='l'>13</data></edge><edge source='1' target='2'/></graph>",
      "<g:graph><g:node id='a'><g:data key='n'>A<x>B</x>C</g:data></g:node><g:node id='b'/>"
      "<g:edge source='a' target='b' directed='true'><data key='w'>7</data></g:edge></g:graph>",
      "<graph><node id='012345678901'/><node id='012345678902'/><edge source='012345678902' "
      "target='012345678901'/></graph>",
      // Not plain: read by expat, the same graph.
      "<graph><!-- a comment --><node id='a&amp;b'/><node id='c'><data key='n'><![CDATA[<C>]]></data>"
      "</node><edge source='a&amp;b' target='c'/></graph>",
      "<graph><node id='a'><data key='n'>Caf&#233;\r\nBar</data></node></graph>",
      // Faults of meaning, read plainly at first.
      "<graph><node id='a'/><node id='a'/></graph>",
      "<graph><node id='a'/><edge source='a' target='b'/></graph>",
      "<graph><node id='a'/><edge source='a' target='a'><data key='l'>far</data></edge></graph>",
      "<graph><node id='a'><data key='y'>91</data><data key='x'>0</data></node></graph>",
      "<graph><node/></graph>",
      // Faults of form.
      "<graph><node id='a'></graph>",
      "<graph><node id='a' id='b'/></graph>",
  };
  for (const std::string& body : bodies) {
    for (const std::string& head : {std::string("<?xml version='1.0' encoding='UTF-8'?>\n"), std::string()}) {
      const std::string text = head + "<graphml>" + keys + "\n" + body + "\n</graphml>\n";
      EXPECT_EQ(Fast(text), Expat(text)) << text;
    }
  }
  EXPECT_EQ(Fast("<graphml><graph/></graphml>junk"), Expat("<graphml><graph/></graphml>junk"));
  EXPECT_EQ(Fast("<other/>"), Expat("<other/>"));
}

// Random graphs written as GraphML in varied forms, a third of them then spliced with bytes that trouble
// parsers or cut.
TEST(GraphMlFastReader, AgreesWithExpatOnRandomFiles) {
  const std::vector<std::string> splices = {
      "&amp;",    "&lt;", "&#x41;", "&bogus;", "<!--c-->", "<![CDATA[z]]>",
      "\xC3\xA9", "\xC3", "]]>",    ">",       "<",        "'",
      "\"",       "\r\n", "\t",     "\x01",    "</node>",  "<node id='1'/>",
      "<?pi?>",   " ",    "x",      "=",
  };
  std::mt19937 random(20261225);
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  int plain = 0;
  for (int round = 0; round < 400; ++round) {
    const char q = pick(2) ? '\'' : '"';
    const auto attribute = [&](const std::string& name, const std::string& value) {
      return std::string(1 + pick(2), ' ') + name + (pick(4) ? "=" : " = ") + q + value + q;
    };
    std::string text = pick(3) ? "" : "<?xml version='1.0' encoding='UTF-8'?>\n";
    text += pick(2) ? "<graphml>" : "<g:graphml" + attribute("xmlns:g", "urn:g") + ">";
    text +=
        "<key" + attribute("id", "l") + attribute("for", "edge") + attribute("attr.name", "length") + "/>";
    text += "<key" + attribute("attr.name", pick(2) ? "y" : "lat") + attribute("id", "y") +
            attribute("for", "node") + "/><key id='x' for='node' attr.name='" + (pick(2) ? "x" : "lon") +
            "'/>";
    text += "<key id='n' for='all' attr.name='name'/>";
    text += std::string("<graph") + (pick(2) ? " edgedefault='directed'" : "") + ">\n";
    // Each node once and some edges between them, in random order (an edge may come before its nodes).
    const std::size_t nodes = 1 + pick(8);
    std::vector<std::size_t> items(nodes + pick(16));
    for (std::size_t k = 0; k < items.size(); ++k) items[k] = k;
    std::shuffle(items.begin(), items.end(), random);
    for (const std::size_t item : items) {
      const std::string a = std::to_string(item < nodes ? item : pick(nodes));
      const std::string b = std::to_string(pick(nodes));
      if (item < nodes) {
        text += "<node" + attribute("id", a) + ">";
        if (pick(2)) text += "<data key='y'>" + std::to_string(pick(180) - 90.0 + 0.5) + "</data>";
        if (pick(2)) text += "<data key='x'> " + std::to_string(pick(360) - 180) + "\n</data>";
        if (pick(3) == 0) text += "<data key='n'>N\xC3\xA9 " + b + "</data>";
        text += "</node>\n";
      } else {
        const bool sourceFirst = pick(2);
        text += "<edge" + attribute(sourceFirst ? "source" : "target", sourceFirst ? a : b) +
                attribute(sourceFirst ? "target" : "source", sourceFirst ? b : a) +
                (pick(4) ? "" : attribute("directed", pick(2) ? "true" : "false"));
        text += pick(3) ? "><data key='l'>" + std::to_string(pick(50)) + (pick(2) ? ".4" : "") +
                              "</data></edge>\n"
                        : "/>\n";
      }
    }
    text += text.find("<g:graphml") == std::string::npos ? "</graph></graphml>\n" : "</graph></g:graphml>\n";
    testing::MaybeSpoil(text, splices, pick);
    const std::string fast = Fast(text);
    EXPECT_EQ(fast, Expat(text)) << text;
    if (fast.find("fault") == std::string::npos) ++plain;
  }
  EXPECT_GT(plain, 100);  // many of them good GraphML
}

// The file is read in pieces of many megabytes: a tag cut by a piece's end, and a comment met far into the
// file (expat then reads it from the start), come out as expat reads them.
TEST(GraphMlFastReader, ReadsLargeFilesInPiecesAsExpatDoes) {
  std::string text =
      "<?xml version='1.0'?>\n<graphml><key id='l' for='edge' attr.name='length'/>"
      "<key id='n' for='node' attr.name='name'/><graph edgedefault='directed'>\n";
  // Long names: many megabytes of few tokens.
  const std::string street(400, 's');
  int nodes = 0;
  for (; text.size() < (std::size_t{9} << 20); ++nodes)
    text += "<node id='node" + std::to_string(nodes) + "'\n><data key='n'>" + street + std::to_string(nodes) +
            "</data></node>\n";
  for (int n = 0; n < 1000; ++n)
    text += "<edge source='node" + std::to_string(n * 31 % nodes) + "' target='node" +
            std::to_string(n * 7 % nodes) + "'><data key='l'>" + std::to_string(n) + "</data></edge>\n";
  testing::TempDir dir;
  const std::string plain = dir.Write("plain.graphml", text + "</graph></graphml>\n");
  const std::string expected = Expat(text + "</graph></graphml>\n");
  std::uint64_t told = 0;
  EXPECT_EQ(OutcomeOf([&] {
              return *ReadGraphMlFile(plain, [&](std::uint64_t bytes, std::uint64_t) {
                told = bytes;
                return true;
              });
            }),
            expected);
  EXPECT_EQ(told, text.size() + 19);
  const std::string noted = dir.Write("noted.graphml", text + "<!-- the end --></graph></graphml>\n");
  EXPECT_EQ(OutcomeOf([&] { return *ReadGraphMlFile(noted, {}); }), expected);
  // Cancelled while read plainly: nothing, and expat is not asked.
  EXPECT_FALSE(ReadGraphMlFile(plain, [](std::uint64_t, std::uint64_t) { return false; }));
}

TEST(ImportNumbers, WholeNumbersReadAsTheDecimalsTheyAre) {
  for (const char* text : {"0", "007", "100", "+42", "123456789012345", "1234567890123456",
                           "99999999999999999999", "1.5", "-3", "1e3"})
    EXPECT_EQ(ReadDecimal(text), std::strtod(text, nullptr)) << text;
  for (const char* text : {"", "+", "12a", "1 ", "-", "0x10"})
    EXPECT_EQ(ReadDecimal(text), std::nullopt) << text;
}

}  // namespace
}  // namespace velmar
