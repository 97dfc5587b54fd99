/*
 * Answers every question about wrapped rows by walking row by row from a known row, wrapping each
 * line only when asked through rowsOf, which copies the line out of the store and caches its row
 * start offsets by line number. Positions are the store's lineStart, lineEnd and lineOf plus those
 * offsets. top_ is kept inside the text and no lower than lastTop, since setTop and scrollRows end
 * in clampTop. Edits must be followed by forgetFrom or forgetAll so that no stale offsets are
 * used.
 */
#include "box/text_view.h"

#include <algorithm>

namespace quenzar {
namespace {

// Wrapped lines kept at most: a few screens' worth; more are wrapped again
// when shown again.
constexpr std::size_t kWrappedLinesKept = 4096;

}  // namespace

TextView::TextView(const TextStore& store, CharWidths& widths) : store_(store), widths_(widths) {}

void TextView::setSize(int width, int height, int rowHeight) {
  width = std::max(width, 1);
  // Cached offsets were wrapped at the old width, so they would give wrong rows.
  if (width != width_) wrapped_.clear();
  width_ = width;
  height_ = std::max(height, 1);
  rowHeight_ = std::max(rowHeight, 1);
}

int TextView::fullRows() const { return std::max(1, height_ / rowHeight_); }
int TextView::shownRows() const { return std::max(1, (height_ + rowHeight_ - 1) / rowHeight_); }

void TextView::forgetFrom(std::uint64_t line) { wrapped_.erase(wrapped_.lower_bound(line), wrapped_.end()); }

void TextView::forgetAll() { wrapped_.clear(); }

const std::vector<std::uint32_t>& TextView::rowsOf(std::uint64_t line) {
  auto found = wrapped_.find(line);
  if (found != wrapped_.end()) return found->second;
  // Clearing the whole map invalidates every vector returned earlier, which is why rowsOf's result
  // lasts only until its next call.
  if (wrapped_.size() >= kWrappedLinesKept) wrapped_.clear();
  const std::string text = store_.copy(store_.lineStart(line), store_.lineEnd(line));
  ++linesWrapped_;
  return wrapped_.emplace(line, wrapLine(text, width_, widths_)).first->second;
}

std::uint64_t TextView::rowStart(RowPos row) { return store_.lineStart(row.line) + rowsOf(row.line)[row.row]; }

bool TextView::isLastRowOfLine(RowPos row) { return row.row + 1 >= rowsOf(row.line).size(); }

std::uint64_t TextView::rowEnd(RowPos row) {
  const std::vector<std::uint32_t>& rows = rowsOf(row.line);
  if (row.row + 1 < rows.size()) return store_.lineStart(row.line) + rows[row.row + 1];
  return store_.lineEnd(row.line);
}

bool TextView::nextRow(RowPos& row) {
  if (row.row + 1 < rowsOf(row.line).size()) {
    ++row.row;
    return true;
  }
  if (row.line + 1 >= store_.lineCount()) return false;
  row = {row.line + 1, 0};
  return true;
}

bool TextView::previousRow(RowPos& row) {
  if (row.row > 0) {
    --row.row;
    return true;
  }
  if (row.line == 0) return false;
  row.line -= 1;
  row.row = static_cast<std::uint32_t>(rowsOf(row.line).size() - 1);
  return true;
}

RowPos TextView::rowAt(std::uint64_t position, bool atRowEnd) {
  const std::uint64_t line = store_.lineOf(position);
  const std::vector<std::uint32_t>& rows = rowsOf(line);
  const std::uint64_t offset = position - store_.lineStart(line);
  // With rows {0, 10, 20}, offset 10 gives upper_bound at index 2, so row 1; offset 25 gives row
  // 2.
  auto row = static_cast<std::uint32_t>(std::upper_bound(rows.begin(), rows.end(), offset) - rows.begin() - 1);
  // Offset 10 with atRowEnd then becomes row 0, the end of the earlier row.
  if (atRowEnd && row > 0 && rows[row] == offset) --row;
  return {line, row};
}

RowPos TextView::lastRow() {
  const std::uint64_t line = store_.lineCount() - 1;
  return {line, static_cast<std::uint32_t>(rowsOf(line).size() - 1)};
}

void TextView::setTop(RowPos top) {
  top_ = top;
  clampTop();
}

RowPos TextView::lastTop() {
  RowPos row = lastRow();
  // The empty body walks back fullRows() - 1 rows, stopping early at the first row when the text
  // is shorter than the box.
  for (int i = 1; i < fullRows() && previousRow(row); ++i) {
  }
  return row;
}

void TextView::clampTop() {
  if (top_.line >= store_.lineCount()) top_ = {store_.lineCount() - 1, 0};
  const std::size_t rows = rowsOf(top_.line).size();
  if (top_.row >= rows) top_.row = static_cast<std::uint32_t>(rows - 1);
  // Applied after the line and row clamps, so a top left past the end by an erase lands on a valid
  // row first.
  top_ = std::min(top_, lastTop());
}

void TextView::scrollRows(long long rows) {
  if (rows > 0) {
    // Never past the last top: counting further would walk the whole text.
    const RowPos last = lastTop();
    for (long long i = 0; i < rows && top_ < last && nextRow(top_); ++i) {
    }
  }
  // Runs only for negative rows; for positive ones -rows is below zero.
  for (long long i = 0; i < -rows && previousRow(top_); ++i) {
  }
  clampTop();
}

bool TextView::rowsFromTop(RowPos row, long long limit, long long& rows) {
  RowPos walk = top_;
  if (row >= top_) {
    // Gives up after limit steps, or at the end of the text, without meeting the row.
    for (rows = 0; rows <= limit; ++rows) {
      if (walk == row) return true;
      if (!nextRow(walk)) return false;
    }
    return false;
  }
  // Counts negatively, so a row above the top reports rows below zero.
  for (rows = 0; rows >= -limit; --rows) {
    if (walk == row) return true;
    if (!previousRow(walk)) return false;
  }
  return false;
}

void TextView::showRow(RowPos row) {
  if (row < top_) {
    setTop(row);
    return;
  }
  long long below = 0;
  // A row within fullRows() - 1 rows of the top is already shown whole.
  if (rowsFromTop(row, fullRows() - 1, below)) return;
  // Places the row on the last whole row of the box.
  for (int i = 1; i < fullRows() && previousRow(row); ++i) {
  }
  setTop(row);
}

}  // namespace quenzar
