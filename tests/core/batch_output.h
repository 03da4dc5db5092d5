// Runs the batch runner in-process and reads its TSV trace back into its parts, for comparing formats.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_runner.h"

namespace velmar::testing {

// Runs cli::RunBatch inside the test process with string streams in place of standard output and
// standard error, then turns the printed text back into values. RunBatchWith returns the exit
// status with both texts; a test hands the output text to ParseTrace, which cuts it into lines,
// cuts each line at its tabs with SplitAt and files it by its first field. No state is kept
// between calls, so several runs can be held side by side.
struct BatchRun {
  int status = 0;
  std::string out;
  std::string err;
};

inline BatchRun RunBatchWith(const std::vector<std::string>& args, const cli::MapWriter& writeMap = {}) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = cli::RunBatch(args, out, err, writeMap);
  return {status, out.str(), err.str()};
}

// Empty parts are kept, and n separators give n + 1 parts: "a\t\tb" at tabs gives "a", "", "b". An
// empty text gives one empty part, which is why ParseTrace may read fields[0] unchecked.
inline std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string::npos ? at : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

// The parts of a traced TSV run.
struct TracedOutput {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> pauses;
  std::vector<std::string> messages;
  std::vector<std::vector<std::string>> highlights;  // from, to
  std::vector<std::vector<std::string>> levels;      // city, level
};

inline TracedOutput ParseTrace(const std::string& out) {
  TracedOutput parsed;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields = SplitAt(line, '\t');
    const std::string tag = fields[0];
    const std::vector<std::string> rest(fields.begin() + 1, fields.end());
    if (tag == "#columns") {
      parsed.columns = rest;
    } else if (tag == "#pause") {
      // at() throws on a tag with nothing after it, so a malformed trace ends the test instead of
      // reading past the end.
      parsed.pauses.push_back(rest.at(0));
    } else if (tag == "#message") {
      parsed.messages.push_back(rest.at(0));
    } else if (tag == "#highlight") {
      parsed.highlights.push_back(rest);
    } else if (tag == "#level") {
      parsed.levels.push_back(rest);
    } else {
      parsed.rows.push_back(fields);
    }
  }
  return parsed;
}

inline std::string SampleMap(const std::string& name) {
  return std::string(VELMAR_TEST_DATA) + "/" + name;
}

}  // namespace velmar::testing
