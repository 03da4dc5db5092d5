// The result list: a table of text cells with titled columns.
#pragma once

#include <string>
#include <string_view>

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

  virtual int ColumnCount() const = 0;
  virtual int RowCount() const = 0;
  virtual std::string ColumnTitle(int column) const = 0;
  virtual Alignment ColumnAlignment(int column) const = 0;  // as shown
  virtual int ColumnWidth(int column) const = 0;
  virtual std::string CellText(int row, int column) const = 0;
};

}  // namespace velmar::platform
