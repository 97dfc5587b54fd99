#pragma once
// A multi-line box of the page: the same TextBox as the desktop windows'
// boxes, so that a run of millions of lines costs the page one byte per
// byte of text and the page draws only the rows on screen. The page's
// script draws what view() describes on a canvas of its own and feeds the
// box its keys, clicks, wheel, scroll bar and clipboard events through the
// exports of box_exports.cpp.
//
// A run appends its lines while it holds the page's only thread: each goes
// into the store at once, and the page draws the box once, when it is
// given back to the browser (changed() then tells it to).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "box/text_box.h"

namespace quenzar::web {

// A GBK text converted for the page a piece at a time, so that copying a
// box of many megabytes never needs its UTF-16 form whole on this side. A
// character whose two bytes lie in two blocks of the store is kept whole.
class Utf16Pieces {
 public:
  explicit Utf16Pieces(TextSnapshot text, std::size_t pieceBytes = std::size_t{1} << 20);
  // Appends the next piece to out; false once the text is done.
  bool next(std::u16string& out);

 private:
  TextSnapshot text_;
  std::vector<std::string_view> blocks_;
  std::size_t block_ = 0, offset_ = 0;
  std::size_t pieceBytes_;
  // A lead byte that ended the last piece, read with the next byte.
  bool carried_ = false;
  char carry_ = 0;
};

// What the page draws, in CSS pixels of the box's text area.
struct BoxView {
  int marginLeft = 0, marginTop = 0;
  CaretPlace caret;
  ScrollBarState scrollBar;
  struct Row {
    int y = 0;
    int selectedFrom = 0, selectedTo = 0;  // x; equal: nothing selected
    std::u16string text;                   // one unit per character
    std::vector<int> xs;                   // each character's x, then the row's end
  };
  std::vector<Row> rows;
};

class ResultsBox {
 public:
  // measure gives the advance of one character (a UTF-16 unit) in the
  // box's font, as the page draws it.
  using MeasureUnit = std::function<int(char16_t)>;
  explicit ResultsBox(MeasureUnit measure);
  ResultsBox(const ResultsBox&) = delete;
  ResultsBox& operator=(const ResultsBox&) = delete;

  TextBox& box() { return box_; }

  // Control access: the text as handlers read and write it.
  std::string text() const { return box_.text(); }
  void setText(std::string_view gbk);
  // Throws std::bad_alloc, with nothing changed, when the memory for the
  // text cannot be had.
  void append(std::string_view gbk);

  // The room for text in pixels (inside the box's edges, beside its scroll
  // bar) and the height of a row.
  void setViewSize(int width, int height, int rowHeight);
  // The page's font has changed: every character is measured again.
  void fontChanged();
  // What to draw; the box counts as drawn from here on.
  BoxView view();
  // Something changed since the page last drew the box.
  bool changed() const { return changed_; }
  void markChanged() { changed_ = true; }

  // The clipboard: a copy hands the selection over and keeps it, marked by
  // a serial number that the page writes beside the text; a paste that
  // finds that number takes the kept text back unconverted.
  std::uint32_t copySelection();
  std::uint64_t copiedBytes() const { return copied_.size(); }
  std::optional<Utf16Pieces>& copying() { return copying_; }
  bool pasteOwn(std::uint32_t serial);
  bool pasteForeign(std::string_view gbk);
  bool run(EditCommand command);

 private:
  MeasureUnit measure_;
  TextBox box_;
  bool changed_ = true;
  std::optional<Utf16Pieces> copying_;
  TextSnapshot copied_;
  std::uint32_t copiedSerial_ = 0;
};

// The character a GBK character is drawn as: one UTF-16 unit, U+FFFD for a
// byte that is no character of its own.
char16_t shownCharacter(std::string_view gbkCharacter);

}  // namespace quenzar::web
