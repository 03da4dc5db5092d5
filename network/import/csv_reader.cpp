/*
 * Reads a CSV edge list in one pass over text held in memory. CsvRecords cuts the text into
 * records and counts lines; ReadCsvNetwork maps the header's titles to column positions, then
 * turns each later record into a road, numbering the cities in the order they are first named. The
 * first fault ends the reading with a FileError. Places are optional, so their arrays are brought
 * to the number of cities only at the end.
 */
#include "network/import/csv_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "network/import/import_numbers.h"
#include "network/import/text_lines.h"
#include "platform/file_error.h"

namespace velmar {
namespace {

// Splits CSV text into records, field by field, counting lines for the messages.
class CsvRecords {
 public:
  // Keeps a view of the text and a reference to the path, so both must outlive the reader.
  CsvRecords(std::string_view text, const std::string& path) : text_(text), path_(path) {
    if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;  // a spreadsheet's byte order mark
  }

  // The next record's fields; false at the end. A blank line is a record of one empty field.
  bool Next(std::vector<std::string>& fields) {
    fields.clear();
    if (at_ >= text_.size()) return false;
    line_ = nextLine_;
    std::string field;
    while (true) {
      if (at_ < text_.size() && text_[at_] == '"') {
        // Remembered so that an unclosed quote is reported where it opens and not at the end of
        // the text.
        const std::size_t opened = nextLine_;
        ++at_;
        while (true) {
          if (at_ >= text_.size())
            throw platform::FileError(path_, LinePlace(opened), "a quoted field is never closed");
          const char c = text_[at_++];
          if (c == '"') {
            // A doubled quote stands for one: "a""b" between quotes gives a"b. A single one closes
            // the field.
            if (at_ < text_.size() && text_[at_] == '"') {
              field += '"';
              ++at_;
              continue;
            }
            break;
          }
          if (c == '\n') ++nextLine_;
          field += c;
        }
        if (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\n' && text_[at_] != '\r')
          throw platform::FileError(path_, LinePlace(nextLine_), "text after a quoted field's closing quote");
      } else {
        while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\n' && text_[at_] != '\r') {
          if (text_[at_] == '"')
            throw platform::FileError(path_, LinePlace(nextLine_),
                                      "a quote inside a field that is not quoted");
          field += text_[at_++];
        }
      }
      fields.push_back(std::move(field));
      field.clear();
      // After a comma the loop runs once more even at the end of the text, so "a," gives two
      // fields, the second empty.
      if (at_ >= text_.size()) return true;
      const char end = text_[at_++];
      if (end == ',') continue;
      // A carriage return with its line feed is one line end; a carriage return alone ends the
      // record too.
      if (end == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
      ++nextLine_;
      return true;
    }
  }

  std::size_t Line() const { return line_; }

 private:
  std::string_view text_;
  const std::string& path_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  std::size_t nextLine_ = 1;
};

// Also drops spaces and tabs at both ends, so it serves for number cells as well as titles. Only
// ASCII letters change, whatever the locale.
std::string Lowered(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lowered;
}

// A line holding just a space is not blank by this test and is read as a record.
bool Blank(const std::vector<std::string>& fields) {
  return fields.size() == 1 && fields[0].empty();
}

// The values index both kTitles and the reader's column table, so the titles must stay in this
// order; kColumns is their number.
enum Column { kFrom, kTo, kLength, kFromLat, kFromLon, kToLat, kToLon, kColumns };
constexpr std::array<std::string_view, kColumns> kTitles = {"from",     "to",     "length", "from_lat",
                                                            "from_lon", "to_lat", "to_lon"};

}  // namespace

ImportedGraph ReadCsvNetwork(std::string_view text, const std::string& path) {
  CsvRecords records(text, path);
  std::vector<std::string> fields;
  while (records.Next(fields) && Blank(fields)) {
  }
  // Next clears the fields before it returns false, so they are empty here when the text ran out
  // before a header.
  if (fields.empty() || Blank(fields)) throw platform::FileError(path, "", "no header line");
  std::array<std::optional<std::size_t>, kColumns> column;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string title = Lowered(fields[i]);
    for (int c = 0; c < kColumns; ++c) {
      if (title != kTitles[c]) continue;
      if (column[c])
        throw platform::FileError(path, LinePlace(records.Line()), "two columns named " + std::string(title));
      column[c] = i;
    }
  }
  for (const Column c : {kFrom, kTo, kLength}) {
    if (!column[c])
      throw platform::FileError(
          path, LinePlace(records.Line()),
          "the header names no \"" + std::string(kTitles[c]) + "\" column (it needs from, to and length)");
  }
  // A latitude column without its longitude column, or the other way round, is ignored.
  const bool fromPlaces = column[kFromLat] && column[kFromLon];
  const bool toPlaces = column[kToLat] && column[kToLon];

  ImportedGraph graph;
  std::unordered_map<std::string, std::uint32_t> cityOf;
  // A new city's number is the count of names before it is added. Names are compared as they stand
  // in the cell, untrimmed, so "Ulm" and "ulm" are two cities.
  const auto cityNamed = [&](const std::string& name) {
    const auto [it, added] = cityOf.try_emplace(name, static_cast<std::uint32_t>(graph.names.size()));
    if (added) graph.AddCity(name);
    return it->second;
  };
  while (records.Next(fields)) {
    if (Blank(fields)) continue;
    const auto fault = [&](const std::string& why) {
      throw platform::FileError(path, LinePlace(records.Line()), why);
    };
    const auto cell = [&](Column c) -> const std::string& {
      // Only a column that is asked for must be present: a short record passes if it ends after
      // the last of these, and extra fields are ignored.
      if (*column[c] >= fields.size())
        fault("the record has " + std::to_string(fields.size()) + " fields, too few for its \"" +
              std::string(kTitles[c]) + "\" column");
      return fields[*column[c]];
    };
    const std::optional<double> length = ReadDecimal(Lowered(cell(kLength)));
    const std::optional<std::int32_t> metres = length ? WholeLength(*length) : std::nullopt;
    // fault always throws, so metres holds a value from here on.
    if (!metres)
      fault("the length " + QuotedField(cell(kLength)) + " is not a number of metres from 0 to 2147483647");
    // Looked up in two statements to fix the numbering: records A to B and then B to C give A 0, B
    // 1 and C 2.
    const std::uint32_t from = cityNamed(cell(kFrom));
    const std::uint32_t to = cityNamed(cell(kTo));
    const auto place = [&](std::uint32_t city, Column lat, Column lon) {
      const std::string latitude = Lowered(cell(lat));
      const std::string longitude = Lowered(cell(lon));
      // Only a pair that is empty on both sides is passed over; with one side filled, both go
      // through the check below.
      if (latitude.empty() && longitude.empty()) return;
      const std::optional<double> y = ReadDecimal(latitude);
      const std::optional<double> x = ReadDecimal(longitude);
      if (!y || !x || *y < -90 || *y > 90 || *x < -180 || *x > 180)
        fault("the coordinates " + QuotedField(cell(lat)) + ", " + QuotedField(cell(lon)) +
              " are not a latitude and a longitude in degrees");
      graph.Place(city, *y, *x);
    };
    if (fromPlaces) place(from, kFromLat, kFromLon);
    if (toPlaces) place(to, kToLat, kToLon);
    graph.roads.push_back({from, to, *metres});
  }
  // Cities added after the last placed one may lie past the end of these arrays; they are filled
  // up as not placed. Arrays that are empty because no record gave a place stay empty.
  if (!graph.placed.empty()) graph.placed.resize(graph.names.size(), 0);
  if (!graph.latitudes.empty()) {
    graph.latitudes.resize(graph.names.size(), 0.0);
    graph.longitudes.resize(graph.names.size(), 0.0);
  }
  return graph;
}

}  // namespace velmar
