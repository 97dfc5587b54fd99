/*
 * Keeps the box's editing state around a TextStore and a TextView laid out over it. Every text
 * change goes through swapText, which drops the view's layout from the changed line on, edits the
 * store and keeps the view's top in range. User edits enter through replace, which records an
 * Edit, merges runs of typing, backspace or forward delete into one Edit, and clears redo; undo
 * and redo move Edits between the two stacks and reapply them. Caret moves go through moveCaret,
 * which ends any run, forgets the vertical goal and scrolls the caret's row into view. The drawing
 * calls run prepareView first, so a caret moved by append is scrolled to only when the box is next
 * drawn.
 */
#include "box/text_box.h"

#include <algorithm>
#include <utility>

namespace quenzar {
namespace {

// The context menu, as the platform's edit boxes label it in Chinese.
constexpr std::string_view kUndoLabel = "\xb3\xb7\xcf\xfb(&U)";       // "撤消(&U)"
constexpr std::string_view kCutLabel = "\xbc\xf4\xc7\xd0(&T)";        // "剪切(&T)"
constexpr std::string_view kCopyLabel = "\xb8\xb4\xd6\xc6(&C)";       // "复制(&C)"
constexpr std::string_view kPasteLabel = "\xd5\xb3\xcc\xf9(&P)";      // "粘贴(&P)"
constexpr std::string_view kDeleteLabel = "\xc9\xbe\xb3\xfd(&D)";     // "删除(&D)"
constexpr std::string_view kSelectAllLabel = "\xc8\xab\xd1\xa1(&A)";  // "全选(&A)"

// What Enter types and what every pasted foreign break becomes; the store counts lines by the LF
// alone.
constexpr std::string_view kLineBreak = "\r\n";

}  // namespace

// One edit of the user's: at `at`, removed was replaced by inserted. Undo
// puts removed back and the selection as it was before.
struct TextBox::Edit {
  // Byte offset where removed began and where inserted starts; a backspace run moves it back as
  // bytes join at its front.
  std::uint64_t at = 0;
  TextSnapshot removed, inserted;
  // The caret and anchor before the edit, which undo restores; redo instead puts the caret after
  // inserted with no selection.
  std::uint64_t caretBefore = 0, anchorBefore = 0;
  // The kind of run this edit may merge with; an edit of kind none never merges.
  Join join = Join::none;
};

// Cuts at the first zero byte (with none, find gives npos and substr keeps everything), then
// copies byte by byte, writing CR LF for a lone CR, a lone LF or a CR LF pair: "a\rb\nc\r\nd"
// becomes "a\r\nb\r\nc\r\nd". GBK trail bytes start at 0x40, so a CR or LF byte is always a break
// of its own.
std::string withCrLfBreaks(std::string_view gbk) {
  gbk = gbk.substr(0, gbk.find('\0'));
  std::string out;
  // About 3% extra for breaks that grow from one byte to two.
  out.reserve(gbk.size() + gbk.size() / 32);
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    const char c = gbk[i];
    if (c == '\r' || c == '\n') {
      out += kLineBreak;
      // Skips the LF of a CR LF pair, so the pair yields one break rather than two.
      if (c == '\r' && i + 1 < gbk.size() && gbk[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// view_ is built over store_ and widths_, so those members must stay declared before it, as they
// are in the header.
TextBox::TextBox() : view_(store_, widths_) {}
TextBox::~TextBox() = default;

void TextBox::setMeasure(CharWidths::Measure measure) {
  widths_.setMeasure(std::move(measure));
  // Every cached row layout was measured with the old widths, so all of it is dropped.
  view_.forgetAll();
}

void TextBox::setViewSize(int width, int height, int rowHeight) {
  view_.setSize(width, height, rowHeight);
  // A taller view can leave the old top past the last top allowed, so it is pulled back.
  view_.clampTop();
}

void TextBox::setText(std::string_view gbk) {
  store_.clear();
  store_.append(gbk);
  caret_ = anchor_ = 0;
  caretAtRowEnd_ = false;
  goalX_ = -1;
  undo_.clear();
  // shrink_to_fit gives back what a long history of a large old text held; clear alone keeps the
  // capacity.
  undo_.shrink_to_fit();
  redo_.clear();
  redo_.shrink_to_fit();
  joinable_ = false;
  caretOutOfView_ = false;
  view_.forgetAll();
  view_.setTop({});
}

void TextBox::append(std::string_view gbk) {
  // Text is added after the last line, so only that line's layout can change; earlier lines keep
  // theirs.
  view_.forgetFrom(store_.lineCount() - 1);  // the last line grows
  store_.append(gbk);
  caret_ = anchor_ = store_.size();
  caretAtRowEnd_ = false;
  goalX_ = -1;
  if (!undo_.empty() || !redo_.empty()) {
    undo_.clear();
    redo_.clear();
  }
  joinable_ = false;
  // The scroll is left to prepareView, so a run of appends lays out rows to find the caret once,
  // when the box is next drawn, not on each append.
  caretOutOfView_ = true;
}

void TextBox::swapText(std::uint64_t at, std::uint64_t removedSize, const TextSnapshot& inserted) {
  // Layout is dropped before the store changes, while lineOf still reads the old text; after the
  // erase and insert the top may lie past a shorter text, hence clampTop.
  view_.forgetFrom(store_.lineOf(at));
  store_.erase(at, at + removedSize);
  store_.insert(at, inserted);
  view_.clampTop();
}

bool TextBox::replace(std::uint64_t from, std::uint64_t to, TextSnapshot inserted, Join join) {
  // An empty range replaced by nothing is no edit: no history entry and no caret move.
  if (from == to && inserted.empty()) return false;
  // The removed bytes are captured before the store changes, together with the caret and anchor
  // undo will restore.
  Edit edit{from, store_.snapshot(from, to), std::move(inserted), caret_, anchor_, join};
  bool joined = false;
  // Merging needs joinable_, which every caret move, undo and redo clears, and the same kind of
  // run as the last edit.
  if (joinable_ && !undo_.empty() && undo_.back().join == join) {
    Edit& last = undo_.back();
    switch (join) {
      case Join::typing:
        // Typing joins when nothing is removed and the new text starts where the last typed text
        // ends: last at 10 with 3 bytes inserted, a character typed at 13 is added to that edit.
        // extend refuses when the edit's snapshot shares store blocks.
        joined = edit.removed.empty() && from == last.at + last.inserted.size() &&
                 last.inserted.extend(edit.inserted.toString(), false);
        break;
      case Join::backspace:
        // Backspace joins when the removed range ends at the last edit's start; its bytes go in
        // front and the start moves back, so last at 8 removing 2 bytes plus a backspace over [7,
        // 8) becomes at 7 removing 3.
        joined = edit.inserted.empty() && to == last.at && last.removed.extend(edit.removed.toString(), true);
        if (joined) last.at = from;
        break;
      case Join::deleteForward:
        // Forward delete keeps the start: each delete takes the bytes that slid into place at at,
        // after the ones taken before.
        joined = edit.inserted.empty() && from == last.at && last.removed.extend(edit.removed.toString(), false);
        break;
      case Join::none:
        break;
    }
  }
  // The store changes whether or not the edit joined; a joined edit's bytes already sit in the
  // last entry.
  swapText(from, to - from, edit.inserted);
  caret_ = anchor_ = from + edit.inserted.size();
  if (!joined) undo_.push_back(std::move(edit));
  // Any new edit leaves the redo entries with nothing to apply to.
  redo_.clear();
  caretAtRowEnd_ = false;
  goalX_ = -1;
  // Only a typing, backspace or forward-delete run lets the next edit of the same kind join this
  // one.
  joinable_ = join != Join::none;
  caretIntoView();
  return true;
}

void TextBox::forgetUndo() {
  undo_.clear();
  redo_.clear();
  joinable_ = false;
}

bool TextBox::undo() {
  if (undo_.empty()) return false;
  Edit edit = std::move(undo_.back());
  undo_.pop_back();
  // Undo puts removed back over the bytes inserted took, at the same offset; every later edit has
  // been undone first, so the offsets still match the text.
  swapText(edit.at, edit.inserted.size(), edit.removed);
  caret_ = edit.caretBefore;
  anchor_ = edit.anchorBefore;
  redo_.push_back(std::move(edit));
  caretAtRowEnd_ = false;
  goalX_ = -1;
  // A character typed after undo must start a new edit rather than extend one now on the redo
  // stack.
  joinable_ = false;
  caretIntoView();
  return true;
}

bool TextBox::redo() {
  if (redo_.empty()) return false;
  Edit edit = std::move(redo_.back());
  redo_.pop_back();
  // The reverse of undo: inserted replaces the bytes that undo put back, and the caret lands after
  // it as after the first edit.
  swapText(edit.at, edit.removed.size(), edit.inserted);
  caret_ = anchor_ = edit.at + edit.inserted.size();
  undo_.push_back(std::move(edit));
  caretAtRowEnd_ = false;
  goalX_ = -1;
  joinable_ = false;
  caretIntoView();
  return true;
}

bool TextBox::type(std::string_view gbk) {
  // Empty input changes nothing; otherwise the typed bytes replace any selection as a typing run.
  if (gbk.empty()) return false;
  return replace(std::min(caret_, anchor_), std::max(caret_, anchor_), TextSnapshot(std::string(gbk)),
                 Join::typing);
}

bool TextBox::deleteSelection() {
  if (!hasSelection()) return false;
  // Join::none makes a deleted selection an undo step of its own that nothing later merges into.
  return replace(std::min(caret_, anchor_), std::max(caret_, anchor_), {}, Join::none);
}

void TextBox::moveCaret(std::uint64_t to, bool extend, bool atRowEnd) {
  caret_ = to;
  // Without extend the anchor follows the caret, collapsing any selection.
  if (!extend) anchor_ = to;
  caretAtRowEnd_ = atRowEnd;
  goalX_ = -1;
  // Every caret move ends a run, so a character typed after it starts a new undo step;
  // verticalMove puts goalX_ back after calling this.
  joinable_ = false;
  caretIntoView();
}

void TextBox::caretIntoView() {
  // caretAtRowEnd_ picks the row, since an offset at a wrap point is both one row's end and the
  // next row's start.
  view_.showRow(view_.rowAt(caret_, caretAtRowEnd_));
  caretOutOfView_ = false;
}

gbk::CharClass TextBox::classAt(std::uint64_t at) {
  // Classes the whole character starting at at, whose byte length charLength reads from the store.
  return gbk::classOf(store_.copy(at, at + gbk::charLength(store_, at)));
}

// Steps back over spaces, then over the run of characters of the class found there, stopping where
// the class changes. In "ab  cd", from 6 it returns 4; from 4 it passes the spaces at 3 and 2,
// then "ab", and returns 0. A line break, or a space reached at offset 0, is returned as it
// stands.
std::uint64_t TextBox::wordLeft(std::uint64_t at) {
  if (at == 0) return 0;
  std::uint64_t p = gbk::previousBoundary(store_, at);
  while (p > 0 && classAt(p) == gbk::CharClass::space) p = gbk::previousBoundary(store_, p);
  const gbk::CharClass kind = classAt(p);
  if (kind == gbk::CharClass::lineBreak || kind == gbk::CharClass::space) return p;
  while (p > 0) {
    const std::uint64_t before = gbk::previousBoundary(store_, p);
    if (classAt(before) != kind) break;
    p = before;
  }
  return p;
}

// Passes the run of the class at at, then any spaces after it; a line break is passed alone, one
// per call. In "ab  cd" from 0 the run ends at 2 and the spaces at 4, so 4 is returned.
std::uint64_t TextBox::wordRight(std::uint64_t at) {
  const std::uint64_t end = store_.size();
  if (at >= end) return end;
  const gbk::CharClass kind = classAt(at);
  std::uint64_t p = gbk::nextBoundary(store_, at);
  if (kind != gbk::CharClass::lineBreak) {
    while (p < end && classAt(p) == kind) p = gbk::nextBoundary(store_, p);
  }
  while (p < end && classAt(p) == gbk::CharClass::space) p = gbk::nextBoundary(store_, p);
  return p;
}

// Walks the boundaries while x is at or past the midpoint to the next one, so a click lands on the
// nearer side of a character: xs 0, 8, 16 and x 5 give midpoint (0 + 8 + 1) / 2 = 4, passed, then
// 12, not passed, so the second boundary.
std::uint64_t TextBox::positionInRow(RowPos row, int x, bool& atRowEnd) {
  const std::uint64_t start = view_.rowStart(row);
  const std::string text = store_.copy(start, view_.rowEnd(row));
  const RowPositions positions = rowPositions(text, widths_);
  std::size_t i = 0;
  while (i + 1 < positions.xs.size() && x >= (positions.xs[i] + positions.xs[i + 1] + 1) / 2) ++i;
  // Only the last boundary of a row wrapped into another row of the same line is a row end; on a
  // line's last row it is simply the line's end.
  atRowEnd = i + 1 == positions.xs.size() && !view_.isLastRowOfLine(row);
  return start + positions.offsets[i];
}

std::uint64_t TextBox::hitTest(int x, int y, bool& atRowEnd) {
  RowPos row = view_.top();
  const int rowHeight = view_.rowHeight();
  // Floor division, so a y above the view counts rows upward: with rowHeight 16, y -1 gives -1 - 0
  // / 16 = -1 and y -17 gives -1 - 16 / 16 = -2.
  const long long rows = y >= 0 ? y / rowHeight : -1 - (-1LL - y) / rowHeight;
  // Walks row by row from the top; the walk stops when nextRow or previousRow gives false, leaving
  // the row where it stopped.
  for (long long i = 0; i < rows && view_.nextRow(row); ++i) {
  }
  for (long long i = 0; i > rows && view_.previousRow(row); --i) {
  }
  return positionInRow(row, x, atRowEnd);
}

void TextBox::verticalMove(long long rows, bool extend) {
  RowPos row = view_.rowAt(caret_, caretAtRowEnd_);
  // The goal is measured once per run of Up and Down: the row's text up to the caret ends at the
  // caret's x.
  if (goalX_ < 0) {
    const std::uint64_t start = view_.rowStart(row);
    const RowPositions positions = rowPositions(store_.copy(start, caret_), widths_);
    goalX_ = positions.xs.back();
  }
  const int goal = goalX_;
  for (long long i = 0; i < rows && view_.nextRow(row); ++i) {
  }
  for (long long i = 0; i > rows && view_.previousRow(row); --i) {
  }
  bool atRowEnd = false;
  moveCaret(positionInRow(row, goal, atRowEnd), extend, atRowEnd);
  // moveCaret cleared goalX_, so the goal is put back: from x 200 through a 50-pixel row to a long
  // row, the caret returns to x 200.
  goalX_ = goal;
}

bool TextBox::pressKey(EditKey key, bool shift, bool ctrl) {
  const std::uint64_t low = std::min(caret_, anchor_), high = std::max(caret_, anchor_);
  switch (key) {
    case EditKey::left:
      // With a selection and no Shift, the caret goes to the selection's lower end and no further.
      if (hasSelection() && !shift) {
        moveCaret(low, false);
      } else {
        moveCaret(ctrl ? wordLeft(caret_) : gbk::previousBoundary(store_, caret_), shift);
      }
      // Caret moves return false, as the text did not change.
      return false;
    case EditKey::right:
      if (hasSelection() && !shift) {
        moveCaret(high, false);
      } else {
        moveCaret(ctrl ? wordRight(caret_) : gbk::nextBoundary(store_, caret_), shift);
      }
      return false;
    case EditKey::up:
    case EditKey::down:
      verticalMove(key == EditKey::up ? -1 : 1, shift);
      return false;
    case EditKey::pageUp:
    case EditKey::pageDown: {
      const int page = view_.fullRows();
      // The view scrolls a page first and the caret then moves a page, so the caret keeps its
      // place on screen where the text allows.
      view_.scrollRows(key == EditKey::pageUp ? -page : page);
      verticalMove(key == EditKey::pageUp ? -page : page, shift);
      return false;
    }
    case EditKey::home:
      if (ctrl) {
        moveCaret(0, shift);
      } else {
        // Home goes to the start of the caret's row, which in wrapped text may be inside a line.
        moveCaret(view_.rowStart(view_.rowAt(caret_, caretAtRowEnd_)), shift);
      }
      return false;
    case EditKey::end:
      if (ctrl) {
        moveCaret(store_.size(), shift);
      } else {
        const RowPos row = view_.rowAt(caret_, caretAtRowEnd_);
        // On a wrapped row the end is also the next row's start, so atRowEnd keeps the caret shown
        // on this row.
        moveCaret(view_.rowEnd(row), shift, !view_.isLastRowOfLine(row));
      }
      return false;
    case EditKey::backspace:
      if (hasSelection()) return deleteSelection();
      if (caret_ == 0) return false;
      // Ctrl deletes back to the word's start; the range ends at the caret, so it joins earlier
      // backspaces.
      return replace(ctrl ? wordLeft(caret_) : gbk::previousBoundary(store_, caret_), caret_, {},
                     Join::backspace);
    case EditKey::deleteForward:
      if (hasSelection()) return deleteSelection();
      if (caret_ >= store_.size()) return false;
      return replace(caret_, ctrl ? wordRight(caret_) : gbk::nextBoundary(store_, caret_), {},
                     Join::deleteForward);
    case EditKey::enter:
      // Enter types CR LF as typing, so it joins the run of typed text in the undo history.
      return type(kLineBreak);
  }
  return false;
}

bool TextBox::paste(BoxClipboard& clipboard) {
  std::optional<ClipboardText> got = clipboard.get();
  if (!got) return false;
  const std::uint64_t low = std::min(caret_, anchor_), high = std::max(caret_, anchor_);
  // A range from a box of this program goes in exactly as copied, its snapshot reused; other text
  // has its breaks made CR LF and is cut at a zero byte.
  if (got->own) return replace(low, high, std::move(got->copied), Join::none);
  return replace(low, high, TextSnapshot(withCrLfBreaks(got->foreign)), Join::none);
}

bool TextBox::run(EditCommand command, BoxClipboard& clipboard) {
  switch (command) {
    case EditCommand::undo:
      return undo();
    case EditCommand::redo:
      return redo();
    case EditCommand::copy:
      // Copy changes no text, so it returns false even when the clipboard changed.
      if (hasSelection()) clipboard.put(selection());
      return false;
    case EditCommand::cut:
      if (!hasSelection()) return false;
      // The selection is put on the clipboard before the deletion removes it.
      clipboard.put(selection());
      return deleteSelection();
    case EditCommand::paste:
      return paste(clipboard);
    case EditCommand::deleteSelection:
      return deleteSelection();
    case EditCommand::selectAll:
      // Unlike moveCaret this does not scroll, and the caret lands at the text's end.
      anchor_ = 0;
      caret_ = store_.size();
      caretAtRowEnd_ = false;
      joinable_ = false;
      return false;
  }
  return false;
}

std::vector<MenuEntry> TextBox::contextMenu(bool clipboardHasText) const {
  const bool selected = hasSelection();
  // everything: the selection already spans the whole text, so Select All is disabled then, as it
  // is for an empty text.
  const bool everything = std::min(caret_, anchor_) == 0 && std::max(caret_, anchor_) == store_.size();
  return {
      {EditCommand::undo, kUndoLabel, canUndo(), false},
      {EditCommand::cut, kCutLabel, selected, true},
      {EditCommand::copy, kCopyLabel, selected, false},
      {EditCommand::paste, kPasteLabel, clipboardHasText, false},
      {EditCommand::deleteSelection, kDeleteLabel, selected, false},
      {EditCommand::selectAll, kSelectAllLabel, store_.size() > 0 && !everything, true},
  };
}

void TextBox::pressAt(int x, int y, bool extend) {
  bool atRowEnd = false;
  const std::uint64_t at = hitTest(x, y, atRowEnd);
  moveCaret(at, extend, atRowEnd);
}

void TextBox::dragTo(int x, int y) {
  // Past the top or bottom edge the view follows, a row at a time.
  if (y < 0) view_.scrollRows(-1);
  if (y >= view_.height()) view_.scrollRows(1);
  bool atRowEnd = false;
  // After scrolling, y is held inside the view so the hit test picks the top or bottom row: height
  // 300 and y 340 test y 299.
  const std::uint64_t at = hitTest(x, std::clamp(y, 0, view_.height() - 1), atRowEnd);
  moveCaret(at, true, atRowEnd);
}

void TextBox::selectWordAt(int x, int y) {
  bool atRowEnd = false;
  std::uint64_t at = hitTest(x, y, atRowEnd);
  const std::uint64_t lineStart = store_.lineStart(store_.lineOf(at));
  // Past a line's end the word is the line's last one.
  if (at > lineStart && (at == store_.size() || classAt(at) == gbk::CharClass::lineBreak)) {
    at = gbk::previousBoundary(store_, at);
  }
  // An empty line, or an empty text, has no word: the caret just goes there.
  if (at == store_.size() || classAt(at) == gbk::CharClass::lineBreak) return moveCaret(at, false);
  const gbk::CharClass kind = classAt(at);
  std::uint64_t start = at;
  // Going back the run is bounded by the line's start; going forward a line break has its own
  // class and ends it.
  while (start > lineStart) {
    const std::uint64_t before = gbk::previousBoundary(store_, start);
    if (classAt(before) != kind) break;
    start = before;
  }
  std::uint64_t end = at;
  while (end < store_.size() && classAt(end) == kind) end = gbk::nextBoundary(store_, end);
  // Two moves leave the anchor at the word's start and the caret at its end.
  moveCaret(start, false);
  moveCaret(end, true);
}

void TextBox::select(std::uint64_t anchor, std::uint64_t caret) {
  // Both ends are held within the text; the caret moves with extend so the anchor stays.
  anchor_ = std::min(anchor, store_.size());
  moveCaret(std::min(caret, store_.size()), true);
}

TextSnapshot TextBox::selection() const {
  return store_.snapshot(std::min(caret_, anchor_), std::max(caret_, anchor_));
}

void TextBox::prepareView() {
  // Scrolls only when append asked for it; the clamp covers a view whose size or text changed
  // since.
  if (caretOutOfView_) caretIntoView();
  view_.clampTop();
}

std::vector<ShownRow> TextBox::shownRows() {
  prepareView();
  const std::uint64_t low = std::min(caret_, anchor_), high = std::max(caret_, anchor_);
  const bool selection = focused_ && low != high;
  std::vector<ShownRow> rows;
  RowPos row = view_.top();
  for (int i = 0; i < view_.shownRows(); ++i) {
    const std::uint64_t start = view_.rowStart(row);
    const std::uint64_t end = view_.rowEnd(row);
    ShownRow shown;
    shown.y = i * view_.rowHeight();
    shown.text = store_.copy(start, end);
    shown.positions = rowPositions(shown.text, widths_);
    if (selection) {
      // The selection is clamped to the row and made row-relative; a row outside it gets equal
      // values, meaning none. Row [100, 140) and selection [120, 300) give 20 and 40.
      shown.selectedFrom = static_cast<std::uint32_t>(std::clamp(low, start, end) - start);
      shown.selectedTo = static_cast<std::uint32_t>(std::clamp(high, start, end) - start);
      // The break after a row is selected when the row ends a line with a line after it and the
      // selection runs past the row's end.
      shown.breakSelected = view_.isLastRowOfLine(row) && row.line + 1 < store_.lineCount() &&
                            low <= end && high > end;
    }
    rows.push_back(std::move(shown));
    // Stops early when the text has fewer rows than the view.
    if (!view_.nextRow(row)) break;
  }
  return rows;
}

CaretPlace TextBox::caretPlace() {
  prepareView();
  const RowPos row = view_.rowAt(caret_, caretAtRowEnd_);
  long long below = 0;
  // A caret row the count from the top cannot reach within the shown rows gives a CaretPlace with
  // shown false.
  if (!view_.rowsFromTop(row, view_.shownRows(), below) || below < 0 || below >= view_.shownRows()) {
    return {};
  }
  const std::uint64_t start = view_.rowStart(row);
  const RowPositions positions = rowPositions(store_.copy(start, caret_), widths_);
  return {positions.xs.back(), static_cast<int>(below) * view_.rowHeight(), true};
}

std::string TextBox::caretRowText(std::uint32_t& caretOffset, std::uint32_t& anchorOffset) {
  const RowPos row = view_.rowAt(caret_, caretAtRowEnd_);
  const std::uint64_t start = view_.rowStart(row);
  const std::uint64_t end = view_.rowEnd(row);
  caretOffset = static_cast<std::uint32_t>(caret_ - start);
  // The anchor is held inside the row, so a selection reaching into other rows reads to the input
  // method as running to the row's edge.
  anchorOffset = static_cast<std::uint32_t>(std::clamp(anchor_, start, end) - start);
  return store_.copy(start, end);
}

ScrollBarState TextBox::scrollBar() {
  prepareView();
  // Counts lines of the top rows, so a wrapped line is one step of the bar.
  return {view_.top().line, view_.lastTop().line, view_.fullRows()};
}

void TextBox::scrollToLine(std::uint64_t line) {
  prepareView();
  // Held to the last line; the view starts at the line's first row.
  view_.setTop({std::min(line, store_.lineCount() - 1), 0});
}

void TextBox::scrollRows(long long rows) {
  // A pending scroll to an appended caret happens before, not after, the user's scroll.
  prepareView();
  view_.scrollRows(rows);
}

}  // namespace quenzar
