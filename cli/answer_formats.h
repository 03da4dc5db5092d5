// The batch runner's other output formats: the result list as CSV, and the whole run as one JSON object.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/network.h"
#include "platform/list_view.h"

namespace velmar::cli {

enum class OutputFormat { Tsv, Csv, Json };

// "tsv", "csv" or "json"; none for anything else.
std::optional<OutputFormat> ParseOutputFormat(std::string_view name);

// The batch runner's own table: a "#columns" line with the titles, then one line per row, cells separated by
// TABs.
void WriteTsvTable(const platform::ListView& list, std::ostream& out);

// RFC 4180: the column titles as the header record, then one record per row, every field quoted, records
// ended by CR LF. A list without columns gives an empty header and no records' fields beyond the first.
void WriteCsvTable(const platform::ListView& list, std::ostream& out);

// Collects the pauses and message boxes of a run, then writes one JSON object with the columns, rows,
// pauses, messages, highlights (forward entries, as from/to) and levels. Texts are UTF-8: bytes that are not
// valid UTF-8 are read as Latin-1, as the window shows them.
class JsonReport {
 public:
  void AddPause(std::string_view status) { pauses_.emplace_back(status); }
  void AddMessage(std::string_view text) { messages_.emplace_back(text); }
  void Write(const platform::ListView& list, const Network* network, std::ostream& out) const;

 private:
  std::vector<std::string> pauses_;
  std::vector<std::string> messages_;
};

}  // namespace velmar::cli
