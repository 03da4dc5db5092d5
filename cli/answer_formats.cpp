#include "cli/answer_formats.h"

#include <csv.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>

#include "lesson/display_text.h"

namespace velmar::cli {
namespace {

void WriteCsvField(std::string_view field, std::ostream& out) {
  // At most every byte doubled, plus the two quotes.
  std::string quoted(field.size() * 2 + 2, '\0');
  const std::size_t size = csv_write(quoted.data(), quoted.size(), field.data(), field.size());
  out.write(quoted.data(), static_cast<std::streamsize>(std::min(size, quoted.size())));
}

void WriteCsvRecord(const std::vector<std::string>& fields, std::ostream& out) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out << ',';
    WriteCsvField(fields[i], out);
  }
  out << "\r\n";
}

}  // namespace

std::optional<OutputFormat> ParseOutputFormat(std::string_view name) {
  if (name == "tsv") return OutputFormat::Tsv;
  if (name == "csv") return OutputFormat::Csv;
  if (name == "json") return OutputFormat::Json;
  return std::nullopt;
}

void WriteTsvTable(const platform::ListView& list, std::ostream& out) {
  out << "#columns";
  for (int c = 0; c < list.ColumnCount(); ++c) out << '\t' << list.ColumnTitle(c);
  out << '\n';
  for (int r = 0; r < list.RowCount(); ++r) {
    for (int c = 0; c < std::max(list.ColumnCount(), 1); ++c) {
      if (c > 0) out << '\t';
      out << list.CellText(r, c);
    }
    out << '\n';
  }
}

void WriteCsvTable(const platform::ListView& list, std::ostream& out) {
  std::vector<std::string> fields;
  for (int c = 0; c < list.ColumnCount(); ++c) fields.push_back(list.ColumnTitle(c));
  WriteCsvRecord(fields, out);
  // As in the TSV table, a list without columns still shows each row's first cell.
  const int columns = std::max(list.ColumnCount(), 1);
  for (int r = 0; r < list.RowCount(); ++r) {
    fields.clear();
    for (int c = 0; c < columns; ++c) fields.push_back(list.CellText(r, c));
    WriteCsvRecord(fields, out);
  }
}

void JsonReport::Write(const platform::ListView& list, const Network* network, std::ostream& out) const {
  // Keys in the order the batch runner's other formats print them.
  using json = nlohmann::ordered_json;
  using lesson::ToUtf8Text;
  json columns = json::array();
  for (int c = 0; c < list.ColumnCount(); ++c) columns.push_back(ToUtf8Text(list.ColumnTitle(c)));
  json rows = json::array();
  const int columnCount = std::max(list.ColumnCount(), 1);
  for (int r = 0; r < list.RowCount(); ++r) {
    json cells = json::array();
    for (int c = 0; c < columnCount; ++c) cells.push_back(ToUtf8Text(list.CellText(r, c)));
    rows.push_back(std::move(cells));
  }
  json pauses = json::array();
  for (const std::string& pause : pauses_) pauses.push_back(ToUtf8Text(pause));
  json messages = json::array();
  for (const std::string& message : messages_) messages.push_back(ToUtf8Text(message));
  json highlights = json::array();
  json levels = json::array();
  if (network != nullptr) {
    for (const City* city : network->Cities()) {
      for (const Road* road : city->roads) {
        if (road->forward && road->color == kHighlight)
          highlights.push_back({{"from", ToUtf8Text(road->From()->name)}, {"to", ToUtf8Text(road->to->name)}});
      }
    }
    for (const City* city : network->Cities()) {
      if (city->level >= 0) levels.push_back({{"city", ToUtf8Text(city->name)}, {"level", city->level}});
    }
  }
  const json report = {{"columns", std::move(columns)},       {"rows", std::move(rows)},
                       {"pauses", std::move(pauses)},         {"messages", std::move(messages)},
                       {"highlights", std::move(highlights)}, {"levels", std::move(levels)}};
  out << report.dump() << '\n';
}

}  // namespace velmar::cli
