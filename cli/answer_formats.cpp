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
  // Written as it goes, one value at a time, in the form a whole document's compact dump takes: a list of a
  // million rows needs no second copy in memory, and running out of memory is an exception like any other
  // (a document's destructor may allocate, which would end the program).
  using lesson::ToUtf8Text;
  const auto text = [&out](std::string_view value) { out << nlohmann::json(ToUtf8Text(value)).dump(); };
  const auto texts = [&](const std::vector<std::string>& values) {
    out << '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) out << ',';
      text(values[i]);
    }
    out << ']';
  };
  out << "{\"columns\":[";
  for (int c = 0; c < list.ColumnCount(); ++c) {
    if (c > 0) out << ',';
    text(list.ColumnTitle(c));
  }
  out << "],\"rows\":[";
  const int columnCount = std::max(list.ColumnCount(), 1);
  for (int r = 0; r < list.RowCount(); ++r) {
    out << (r > 0 ? ",[" : "[");
    for (int c = 0; c < columnCount; ++c) {
      if (c > 0) out << ',';
      text(list.CellText(r, c));
    }
    out << ']';
  }
  out << "],\"pauses\":";
  texts(pauses_);
  out << ",\"messages\":";
  texts(messages_);
  out << ",\"highlights\":[";
  bool first = true;
  if (network != nullptr) {
    for (const City* city : network->Cities()) {
      for (const Road* road : city->roads) {
        if (!road->forward || road->color != kHighlight) continue;
        out << (first ? "{\"from\":" : ",{\"from\":");
        text(road->From()->name);
        out << ",\"to\":";
        text(road->to->name);
        out << '}';
        first = false;
      }
    }
  }
  out << "],\"levels\":[";
  first = true;
  if (network != nullptr) {
    for (const City* city : network->Cities()) {
      if (city->level < 0) continue;
      out << (first ? "{\"city\":" : ",{\"city\":");
      text(city->name);
      out << ",\"level\":" << city->level << '}';
      first = false;
    }
  }
  out << "]}\n";
}

}  // namespace velmar::cli
