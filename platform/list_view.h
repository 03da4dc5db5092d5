// The result list: a table of text cells with titled columns.
#pragma once

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/row_source.h"

namespace velmar::platform {

enum class Alignment { Left, Right };

class ListView {
 public:
  virtual ~ListView() = default;

  virtual void ClearRows() = 0;
  // Removes the column at the index; false when there is no such column.
  virtual bool DeleteColumn(int index) = 0;
  // An index past the last column appends. Column 0 is always shown left-aligned.
  virtual void InsertColumn(int index, std::string_view title, Alignment alignment, int widthPixels) = 0;
  // A row whose first cell holds the text and whose other cells are empty; an index past the last row
  // appends.
  virtual void InsertRow(int index, std::string_view text) = 0;
  // A row or column that does not exist is left alone.
  virtual void SetCell(int row, int column, std::string_view text) = 0;
  // The rows after it move up by one; a row that does not exist is left alone.
  virtual void RemoveRow(int index) = 0;
  // Brings the row into sight where the list is shown on a screen (a list that is not does nothing); a row
  // that does not exist is left alone.
  virtual void ShowRow(int /*row*/) {}
  // The rows the source gives in place of every row (the columns stay). A list that cannot show derived rows
  // copies them, each row inserted and then its cells after the first set, as a command would.
  virtual void ShowRows(std::shared_ptr<const RowSource> rows) {
    ClearRows();
    if (!rows) return;
    WriteRows(
        *rows, [this](std::size_t row, const std::string& text) { InsertRow(static_cast<int>(row), text); },
        [this](std::size_t row, std::size_t column, const std::string& text) {
          SetCell(static_cast<int>(row), static_cast<int>(column), text);
        });
  }

  virtual int ColumnCount() const = 0;
  virtual int RowCount() const = 0;
  virtual std::string ColumnTitle(int column) const = 0;
  virtual Alignment ColumnAlignment(int column) const = 0;  // as shown
  virtual int ColumnWidth(int column) const = 0;
  virtual std::string CellText(int row, int column) const = 0;

  // The rows a list can number: a list counts its rows in an int.
  static int ClampedRowCount(const RowSource& rows) {
    return static_cast<int>(std::min<std::size_t>(rows.RowCount(), INT_MAX));
  }
};

}  // namespace velmar::platform
