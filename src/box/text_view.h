#pragma once
// What of a store's text a box shows: its lines wrapped into rows at the
// box's width, and the row at the top of the box. The view scrolls in text
// lines with the rows of a wrapped line inside them, so that nothing needs
// the height of the whole text: the scroll bar counts lines, and every
// question the view answers walks only as many rows as the box shows (or
// as a scroll moves). Lines are wrapped when first shown and remembered
// until an edit changes them.

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "box/row_layout.h"
#include "box/text_store.h"

namespace quenzar {

// A row of the wrapped text: a line and a row inside it.
struct RowPos {
  std::uint64_t line = 0;
  std::uint32_t row = 0;
  auto operator<=>(const RowPos&) const = default;
};

class TextView {
 public:
  TextView(const TextStore& store, CharWidths& widths);

  // The room for text, in pixels, and the height of one row. Wrapping
  // follows the width; a change forgets every wrapped line.
  void setSize(int width, int height, int rowHeight);
  int width() const { return width_; }
  int height() const { return height_; }
  int rowHeight() const { return rowHeight_; }
  // Rows that fit whole (at least one), and rows that show at least in part.
  int fullRows() const;
  int shownRows() const;

  // Lines wrapped so far: what laying out has cost, whatever the text holds.
  std::uint64_t linesWrapped() const { return linesWrapped_; }

  // Lines from this one on have changed: their rows are wrapped again.
  void forgetFrom(std::uint64_t line);
  // Every character may have another width now.
  void forgetAll();

  // Where each row of a line starts, as offsets into the line; valid until
  // the next call.
  const std::vector<std::uint32_t>& rowsOf(std::uint64_t line);
  // First position of a row, and where its text ends: the next row's
  // start, or for the last row of a line the line's end (before its break).
  std::uint64_t rowStart(RowPos row);
  std::uint64_t rowEnd(RowPos row);
  bool isLastRowOfLine(RowPos row);
  // The row after or before; false at either end of the text.
  bool nextRow(RowPos& row);
  bool previousRow(RowPos& row);
  // The row a position lies in. A position where a wrapped line breaks
  // lies at the start of the later row, or with atRowEnd at the end of the
  // earlier one (where End or a click past a row's end puts the caret).
  RowPos rowAt(std::uint64_t position, bool atRowEnd = false);
  RowPos lastRow();

  RowPos top() const { return top_; }
  void setTop(RowPos top);
  // The top that shows the last row at the bottom of the box (or the first
  // row when everything fits).
  RowPos lastTop();
  // The top kept inside the text and no further down than lastTop.
  void clampTop();
  void scrollRows(long long rows);
  // How many rows below the top a row lies, if within limit rows of it
  // (either way).
  bool rowsFromTop(RowPos row, long long limit, long long& rows);
  // Scrolls as little as it takes to show the row whole.
  void showRow(RowPos row);

 private:
  const TextStore& store_;
  CharWidths& widths_;
  int width_ = 1, height_ = 1, rowHeight_ = 1;
  std::map<std::uint64_t, std::vector<std::uint32_t>> wrapped_;
  RowPos top_;
  std::uint64_t linesWrapped_ = 0;
};

}  // namespace quenzar
