#pragma once
// The editable multi-line box, apart from the toolkit: its text (a
// TextStore of GBK bytes), the caret and the selection, what the user's
// keys, clicks and commands do to them, the undo history of the user's own
// edits, and what the box shows. Both front ends draw from it and feed it
// their input, so the box behaves the same on each; a front end only
// measures characters, draws the rows it is given, talks to its clipboard
// and input method, and turns its own keys and clicks into the calls below.
//
// The text is GBK, as every text of the window. What the user types,
// pastes or commits from an input method is turned into GBK at once, a
// character without a GBK form into "?" for each of its UTF-16 units: the
// box shows what it holds, and what it holds is what getText reads and a
// save writes.
//
// Positions are byte offsets into the text, always at character
// boundaries. Lines end in CR LF; Enter and pasted line breaks of any kind
// become CR LF.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "box/gbk_chars.h"
#include "box/row_layout.h"
#include "box/text_store.h"
#include "box/text_view.h"

namespace quenzar {

// The gap between the box's frame and its text, the same on every front end.
inline constexpr int kTextMarginLeft = 2;
inline constexpr int kTextMarginRight = 2;
inline constexpr int kTextMarginTop = 1;

enum class EditKey { left, right, up, down, home, end, pageUp, pageDown, backspace, deleteForward, enter };
enum class EditCommand { undo, redo, cut, copy, paste, deleteSelection, selectAll };

// What a paste finds on the clipboard: a range copied from a box of this
// program, exactly as it was, or another program's text in GBK.
struct ClipboardText {
  bool own = false;
  TextSnapshot copied;
  std::string foreign;
};

// The platform's clipboard as the box uses it.
class BoxClipboard {
 public:
  virtual ~BoxClipboard() = default;
  // Holds the copied range; the text is converted only when another
  // program asks for it.
  virtual void put(TextSnapshot text) = 0;
  virtual std::optional<ClipboardText> get() = 0;
  virtual bool hasText() = 0;
};

// An entry of the box's context menu; the label is GBK with the "&" of its
// access key.
struct MenuEntry {
  EditCommand command;
  std::string_view gbkLabel;
  bool enabled;
  bool separatorBefore;
};

// A row as the front end draws it: its characters at their x, from the
// left of the text area, and its top at y.
struct ShownRow {
  int y = 0;
  std::string text;  // GBK, without a line break
  RowPositions positions;
  std::uint32_t selectedFrom = 0, selectedTo = 0;  // offsets into text; equal: none
  bool breakSelected = false;  // the line break after the row is selected
};

struct CaretPlace {
  int x = 0, y = 0;
  bool shown = false;  // the caret's row is in view
};

// The vertical scroll bar counts text lines: the top line, the last line
// that can be at the top, and the rows of a page.
struct ScrollBarState {
  std::uint64_t value = 0, maximum = 0;
  int page = 1;
};

class TextBox {
 public:
  TextBox();
  ~TextBox();
  TextBox(const TextBox&) = delete;
  TextBox& operator=(const TextBox&) = delete;

  // Set-up by the front end: how wide each character is drawn in the box's
  // font, and the room for text (pixels) with the height of a row.
  void setMeasure(CharWidths::Measure measure);
  void setViewSize(int width, int height, int rowHeight);
  // Without the focus the selection is not shown.
  void setFocused(bool focused) { focused_ = focused; }
  bool focused() const { return focused_; }

  // The text as handlers read and write it.
  std::string text() const { return store_.text(); }
  std::string text(std::uint64_t from, std::uint64_t to) const { return store_.copy(from, to); }
  std::uint64_t size() const { return store_.size(); }
  std::uint64_t lineCount() const { return store_.lineCount(); }
  // Replaces the whole text: caret at the start, view at the top, the undo
  // history dropped. Memory of a large old text is given back.
  void setText(std::string_view gbk);
  // Adds the text at the very end, whatever the user selected: the caret
  // goes to the end, which is scrolled into view when the box is next
  // shown; the undo history is dropped. Costs only the bytes added; without
  // the memory for them it throws std::bad_alloc and nothing changes.
  void append(std::string_view gbk);

  // The user's editing. Each returns whether the text changed.
  bool type(std::string_view gbk);
  bool pressKey(EditKey key, bool shift, bool ctrl);
  bool run(EditCommand command, BoxClipboard& clipboard);
  bool canUndo() const { return !undo_.empty(); }
  // Drops the undo history, as an edit that cannot be undone does.
  void forgetUndo();
  bool canRedo() const { return !redo_.empty(); }
  std::vector<MenuEntry> contextMenu(bool clipboardHasText) const;

  // The mouse, in text-area pixels: a press puts the caret there (or moves
  // the selection's end there), a drag moves the selection's end, and a
  // double-click selects the word there.
  void pressAt(int x, int y, bool extend);
  void dragTo(int x, int y);
  void selectWordAt(int x, int y);

  std::uint64_t caret() const { return caret_; }
  std::uint64_t anchor() const { return anchor_; }
  bool hasSelection() const { return caret_ != anchor_; }
  void select(std::uint64_t anchor, std::uint64_t caret);
  TextSnapshot selection() const;

  // What to draw. prepareView first scrolls a caret that appends moved
  // into view; the rest only read.
  void prepareView();
  void scrollCaretIntoView() { caretIntoView(); }
  std::vector<ShownRow> shownRows();
  CaretPlace caretPlace();
  // The caret's row, for an input method: its text and the caret's and
  // the anchor's offsets in it (the anchor held inside the row).
  std::string caretRowText(std::uint32_t& caretOffset, std::uint32_t& anchorOffset);
  ScrollBarState scrollBar();
  // Scrolling by the scroll bar or the wheel moves only the view.
  void scrollToLine(std::uint64_t line);
  void scrollRows(long long rows);
  RowPos top() const { return view_.top(); }
  // How many lines the box has laid out since it was made: its work grows
  // with what it shows, not with what it holds.
  std::uint64_t linesLaidOut() const { return view_.linesWrapped(); }

 private:
  struct Edit;
  enum class Join { none, typing, backspace, deleteForward };
  // Replaces [from, to) with new text as one edit of the user's, kept for
  // undo (joined to the last one where typing goes on); the caret goes
  // after the new text.
  bool replace(std::uint64_t from, std::uint64_t to, TextSnapshot inserted, Join join);
  // Puts inserted in place of removedSize bytes at at, as undo and redo do.
  void swapText(std::uint64_t at, std::uint64_t removedSize, const TextSnapshot& inserted);
  bool undo();
  bool redo();
  void moveCaret(std::uint64_t to, bool extend, bool atRowEnd = false);
  // The boundary nearest to x in a row, and whether it is a wrapped row's
  // end (which the caret shows at that row's end).
  std::uint64_t positionInRow(RowPos row, int x, bool& atRowEnd);
  std::uint64_t hitTest(int x, int y, bool& atRowEnd);
  gbk::CharClass classAt(std::uint64_t at);
  std::uint64_t wordLeft(std::uint64_t at);
  std::uint64_t wordRight(std::uint64_t at);
  void verticalMove(long long rows, bool extend);
  bool deleteSelection();
  bool paste(BoxClipboard& clipboard);
  void caretIntoView();

  TextStore store_;
  CharWidths widths_;
  TextView view_;
  std::uint64_t caret_ = 0, anchor_ = 0;
  bool caretAtRowEnd_ = false;  // shown at the end of a wrapped row, not the next one's start
  int goalX_ = -1;              // where Up and Down aim; -1 the caret's own x
  bool focused_ = false;
  bool caretOutOfView_ = false;  // appended: scroll to the caret when next shown
  std::vector<Edit> undo_, redo_;
  bool joinable_ = false;  // the next typed character may join the last edit
};

// Turns line breaks of any kind (CR LF, LF, CR) into CR LF and cuts the
// text at a zero byte: what a paste from another program inserts.
std::string withCrLfBreaks(std::string_view gbk);

}  // namespace quenzar
