// The batch runner's csv and json output: read back by standard readers, they hold the cells, pauses,
// messages and marks of the TSV trace.
#include <csv.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <tuple>
#include <vector>

#include "tests/core/batch_output.h"
#include "tests/core/window_fixture.h"

namespace velmar::testing {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Reads CSV text with the library's strict parser.
Records ReadCsv(const std::string& text) {
  // The parser's callbacks are plain C function pointers, so their lambdas can capture nothing;
  // what they collect travels through the void* as this struct.
  struct Reading {
    Records records;
    std::vector<std::string> record;
  } reading;
  csv_parser parser;
  // Strict mode turns a stray quote inside a field into an error, and CSV_STRICT_FINI does the
  // same for a quoted field still open at the end of the text. Without them the parser would
  // accept badly quoted output.
  EXPECT_EQ(csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL), 0);
  const auto onField = [](void* field, std::size_t size, void* data) {
    static_cast<Reading*>(data)->record.emplace_back(static_cast<const char*>(field), size);
  };
  const auto onRecord = [](int, void* data) {
    auto* r = static_cast<Reading*>(data);
    r->records.push_back(std::move(r->record));
    // A moved-from vector has no guaranteed contents, so it is emptied before the next record's
    // fields arrive.
    r->record.clear();
  };
  // csv_parse returns the number of bytes it consumed, which is less than the size when it stops
  // at an error.
  EXPECT_EQ(csv_parse(&parser, text.data(), text.size(), onField, onRecord, &reading), text.size())
      << csv_strerror(csv_error(&parser));
  // Hands over a last record that has no line end, so it needs the same callbacks as the parse.
  EXPECT_EQ(csv_fini(&parser, onField, onRecord, &reading), 0);
  csv_free(&parser);
  return reading.records;
}

std::vector<std::string> Strings(const nlohmann::json& array) {
  std::vector<std::string> texts;
  // get throws if the item is not a JSON string, so a cell written as a bare number fails the
  // test.
  for (const auto& item : array) texts.push_back(item.get<std::string>());
  return texts;
}

// Names that need quoting in CSV or escaping in JSON, and names in UTF-8 beyond ASCII, on a small network.
constexpr const char* kAwkwardMileage =  // octal escapes: a hex one would run on into the next letters
    "a,b q\"uote 5\n"
    "q\"uote <script> 7\n"
    "<script> back\\slash 3\n"
    "back\\slash a,b 9\n"
    "Z\303\274rich,\"CH\" a,b 4\n"
    "Montr\303\251al Z\303\274rich,\"CH\" 6\n"
    "\345\214\227\344\272\254 Montr\303\251al 8\n";

class AnswerFormats : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {
 protected:
  // The same run in every format: the map file and command of the parameter, started at the named city.
  std::vector<std::string> Args(const std::string& format) const {
    const auto [map, command] = GetParam();
    std::string file = map;
    if (file == "awkward") {
      file = dir_.Write("awkward.aaa", kAwkwardMileage);
    } else {
      file = SampleMap(file);
    }
    // The awkward network starts at a city whose own name holds a quote.
    const std::string start = file.find("awkward") != std::string::npos ? "q\"uote"
                              : file.find("usa") != std::string::npos   ? "Ravenna"
                                                                        : "Boston";
    std::vector<std::string> args = {"--start", start};
    // Only tsv needs --trace to show the pauses, messages and marks; csv together with --trace is
    // refused as a usage error, see RefusedCombinations.
    if (format == "tsv") args.push_back("--trace");
    if (!format.empty()) args.insert(args.end(), {"--format", format});
    args.insert(args.end(), {file, command});
    return args;
  }
  TempDir dir_;
};

// The TSV trace is the reference. CSV is compared on columns and rows alone, JSON also on pauses,
// messages, highlights and levels, and order counts in each comparison.
TEST_P(AnswerFormats, CsvAndJsonHoldWhatTheTraceHolds) {
  const BatchRun tsv = RunBatchWith(Args("tsv"));
  const BatchRun csv = RunBatchWith(Args("csv"));
  const BatchRun json = RunBatchWith(Args("json"));
  ASSERT_EQ(tsv.status, 0) << tsv.err;
  EXPECT_EQ(csv.status, tsv.status);
  EXPECT_EQ(json.status, tsv.status);
  const TracedOutput trace = ParseTrace(tsv.out);

  const Records records = ReadCsv(csv.out);
  // Stops here on empty output, because records[0] and begin() + 1 below need at least the heading
  // record.
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0], trace.columns);
  EXPECT_EQ(Records(records.begin() + 1, records.end()), trace.rows);
  // The parser takes a bare line feed as a record end too, so the CRLF has to be looked for in the
  // raw text.
  EXPECT_NE(csv.out.find("\r\n"), std::string::npos);

  const nlohmann::json report = nlohmann::json::parse(json.out);
  EXPECT_EQ(Strings(report["columns"]), trace.columns);
  Records rows;
  for (const auto& row : report["rows"]) rows.push_back(Strings(row));
  EXPECT_EQ(rows, trace.rows);
  EXPECT_EQ(Strings(report["pauses"]), trace.pauses);
  EXPECT_EQ(Strings(report["messages"]), trace.messages);
  Records highlights;
  for (const auto& road : report["highlights"]) highlights.push_back({road["from"], road["to"]});
  EXPECT_EQ(highlights, trace.highlights);
  Records levels;
  // Levels are numbers in the JSON but text in the trace, so 3 becomes "3" before the comparison.
  for (const auto& city : report["levels"])
    levels.push_back({city["city"], std::to_string(city["level"].get<int>())});
  EXPECT_EQ(levels, trace.levels);
}

// Three maps times ten commands give 30 tests.
INSTANTIATE_TEST_SUITE_P(Commands, AnswerFormats,
                         ::testing::Combine(::testing::Values("short.aaa", "usa.aaa", "awkward"),
                                            ::testing::Values("list-all", "list-from", "dfs-pre", "dfs-post",
                                                              "bfs", "kruskal", "prim", "dijkstra", "topo",
                                                              "articulation")),
                         [](const auto& info) {
                           std::string name =
                               std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                           // Test names may not hold dots or hyphens: "short.aaa" with "dfs-pre"
                           // becomes "short_aaa_dfs_pre". The cast matters because isalnum is
                           // undefined for negative char values.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(AnswerFormatsDefault, TsvIsTheDefaultAndUnchangedByTheFormatOption) {
  const std::vector<std::string> run = {"--trace", "--start", "Boston", SampleMap("short.aaa"), "bfs"};
  std::vector<std::string> withFormat = run;
  withFormat.insert(withFormat.begin(), {"--format", "tsv"});
  EXPECT_EQ(RunBatchWith(run).out, RunBatchWith(withFormat).out);
}

TEST(AnswerFormatsJson, MessagesAndBytesThatAreNotUtf8) {
  TempDir dir;
  // 0xE9 alone is not UTF-8: shown, and so written, as the Latin-1 letter e with acute.
  const std::string file = dir.Write("n.aaa", "Caf\xE9 Bar 5\n");
  // An unknown start city still yields a complete JSON document: the message goes into it, stderr
  // stays empty, and only the exit status tells of the failure.
  const BatchRun missing = RunBatchWith({"--format", "json", "--start", "Nowhere", file, "bfs"});
  EXPECT_EQ(missing.status, cli::kExitNoSuchCity);
  EXPECT_TRUE(missing.err.empty());
  EXPECT_EQ(Strings(nlohmann::json::parse(missing.out)["messages"]),
            std::vector<std::string>{"NO SUCH NODE IN LIST OF CITIES"});

  const BatchRun latin = RunBatchWith({"--format", "json", "--start", "Caf", file, "bfs"});
  ASSERT_EQ(latin.status, 0) << latin.err;
  // The parser rejects ill-formed UTF-8, so a raw 0xE9 passed through would throw here.
  const nlohmann::json report = nlohmann::json::parse(latin.out);
  // U+00E9 takes two bytes in UTF-8: 0xC3 carries its top bits, 0xA9 the low six.
  EXPECT_EQ(report["rows"][0][0], "Caf\xC3\xA9");
  EXPECT_EQ(report["levels"][1]["city"], "Caf\xC3\xA9");
}

TEST(AnswerFormatsUsage, RefusedCombinations) {
  const std::string file = SampleMap("short.aaa");
  // In the second case --format takes the file's path as its value, which is no format name.
  const std::vector<std::vector<std::string>> bad = {
      {"--format", "xml", file, "bfs"},
      {"--format", file, "bfs"},
      {"--format", "csv", "--trace", file, "bfs"},
      {"--format", "json", file, "network"},
      {"--format", "csv", file, "network"},
  };
  for (const auto& args : bad) {
    const BatchRun run = RunBatchWith(args);
    EXPECT_EQ(run.status, cli::kExitUsage) << args[1];
    // A refused command line must leave stdout empty, so that no reader takes a partial answer for
    // a result.
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace
}  // namespace velmar::testing
