// Rows a list shows without holding them: each row's cells worked out when asked for, so that a table of
// hundreds of millions of rows costs the data it is derived from, not its texts.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>

namespace velmar::platform {

class RowSource {
 public:
  virtual ~RowSource() = default;

  virtual std::size_t RowCount() const = 0;
  // The cells every row has; a list that copies the rows sets each cell after the first.
  virtual std::size_t ColumnCount() const = 0;
  // "" past the last row or column. Called on one thread at a time: a source may keep what it worked out
  // last, as rows are mostly read in order.
  virtual std::string Cell(std::size_t row, std::size_t column) const = 0;
};

// The source's rows as a command would write them, in order: insert(row, first cell), then set(row, column,
// text) for each cell after the first. At most INT_MAX rows: a list counts its rows in an int.
template <class Insert, class Set>
void WriteRows(const RowSource& rows, Insert&& insert, Set&& set) {
  const std::size_t count = std::min<std::size_t>(rows.RowCount(), INT_MAX);
  const std::size_t columns = rows.ColumnCount();
  for (std::size_t row = 0; row < count; ++row) {
    insert(row, rows.Cell(row, 0));
    for (std::size_t column = 1; column < columns; ++column) set(row, column, rows.Cell(row, column));
  }
}

}  // namespace velmar::platform
