/*
 * Shows a GBK multi-line box on the page. ResultsBox keeps the text in box_, measures each GBK
 * character by the UTF-16 unit the page draws for it, and turns box_'s shown rows into a BoxView
 * of UTF-16 rows with their x positions. Every change sets changed_, and view() clears it. Copy
 * and paste reach box_ through a PageClipboard made for a single command, and a serial lets a
 * paste tell the box's own copy apart. Utf16Pieces streams a text snapshot out as UTF-16 one piece
 * at a time.
 */
#include "web/results_box.h"

#include <algorithm>
#include <utility>

#include "box/gbk_chars.h"
#include "web/gbk_text.h"

namespace quenzar::web {
namespace {

constexpr char16_t kNoCharacter = 0xFFFD;

int xAt(const RowPositions& positions, std::uint32_t offset) {
  // lower_bound finds the first character boundary at or after the byte offset: with offsets {0,
  // 2, 3} and xs {0, 14, 21}, offset 2 gives x 14.
  const auto found = std::lower_bound(positions.offsets.begin(), positions.offsets.end(), offset);
  return positions.xs[static_cast<std::size_t>(found - positions.offsets.begin())];
}

// The page's clipboard as the box sees it during one command: what a copy
// put there, and what a paste finds.
class PageClipboard : public BoxClipboard {
 public:
  void put(TextSnapshot text) override { put_ = std::move(text); }
  // get moves found_ out, and hasText answers true whether or not anything was set.
  std::optional<ClipboardText> get() override { return std::move(found_); }
  bool hasText() override { return true; }
  TextSnapshot put_;
  std::optional<ClipboardText> found_;
};

}  // namespace

char16_t shownCharacter(std::string_view gbkCharacter) {
  const std::u16string unit = fromGbk(gbkCharacter);
  // A character that does not read as exactly one unit shows as U+FFFD. A lone lead byte gives no
  // units, and a lead byte before 0x7F, a slot that holds 0, gives U+FFFD and then 0x7F.
  return unit.size() == 1 ? unit.front() : kNoCharacter;
}

Utf16Pieces::Utf16Pieces(TextSnapshot text, std::size_t pieceBytes)
    : text_(std::move(text)), pieceBytes_(std::max<std::size_t>(pieceBytes, 1)) {
  text_.forEachPiece([this](std::string_view piece) {
    if (!piece.empty()) blocks_.push_back(piece);
  });
}

bool Utf16Pieces::next(std::u16string& out) {
  if (block_ >= blocks_.size()) return false;
  const std::string_view block = blocks_[block_];
  const std::string_view take = block.substr(offset_, pieceBytes_);
  std::size_t used = 0;
  if (carried_) {
    // A lead byte and any byte after it are read together, as one
    // character or as an unreadable byte and a character of its own.
    const char pair[2] = {carry_, take[0]};
    appendFromGbk(std::string_view(pair, 2), out);
    carried_ = false;
    used = 1;
  }
  used += appendFromGbk(take.substr(used), out);
  // appendFromGbk stops short only at a lead byte that ends take, and that byte is kept for the
  // next call. With pieces of 4 bytes holding 'A', 'B', 'C' and a lead byte, 3 bytes are read and
  // the lead byte is paired with the first byte of the next piece.
  if (used < take.size()) {
    carried_ = true;
    carry_ = take[used];
    ++used;
  }
  offset_ += used;
  if (offset_ == block.size()) {
    ++block_;
    offset_ = 0;
  }
  // A lead byte that ends the text reads as nothing.
  if (block_ >= blocks_.size()) carried_ = false;
  return true;
}

ResultsBox::ResultsBox(MeasureUnit measure) : measure_(std::move(measure)) { fontChanged(); }

void ResultsBox::fontChanged() {
  box_.setMeasure([this](std::string_view character) { return measure_(shownCharacter(character)); });
  changed_ = true;
}

void ResultsBox::setText(std::string_view gbk) {
  box_.setText(gbk);
  copying_.reset();
  changed_ = true;
}

void ResultsBox::append(std::string_view gbk) {
  box_.append(gbk);
  changed_ = true;
}

void ResultsBox::setViewSize(int width, int height, int rowHeight) {
  // The left and right margins come off the width and the top margin off the height, so box_ lays
  // its text out inside them.
  box_.setViewSize(width - kTextMarginLeft - kTextMarginRight, height - kTextMarginTop, rowHeight);
  changed_ = true;
}

BoxView ResultsBox::view() {
  changed_ = false;
  BoxView view;
  view.marginLeft = kTextMarginLeft;
  view.marginTop = kTextMarginTop;
  for (ShownRow& shown : box_.shownRows()) {
    BoxView::Row row;
    row.y = shown.y;
    const RowPositions& positions = shown.positions;
    // offsets holds one boundary more than there are characters, and each character becomes one
    // unit, so row.text[i] lines up with xs[i].
    const std::size_t characters = positions.offsets.size() - 1;
    row.text.reserve(characters);
    for (std::size_t i = 0; i < characters; ++i) {
      const std::uint32_t from = positions.offsets[i];
      row.text += shownCharacter(std::string_view(shown.text).substr(from, positions.offsets[i + 1] - from));
    }
    row.xs = positions.xs;
    row.selectedFrom = xAt(positions, shown.selectedFrom);
    row.selectedTo = xAt(positions, shown.selectedTo);
    // A selected line break shows as a space's width past the row's end.
    if (shown.breakSelected) row.selectedTo = positions.xs.back() + measure_(u' ');
    view.rows.push_back(std::move(row));
  }
  view.caret = box_.caretPlace();
  view.scrollBar = box_.scrollBar();
  return view;
}

std::uint32_t ResultsBox::copySelection() {
  copied_ = box_.selection();
  copying_.emplace(copied_);
  // Each copy gets a new serial, and pasteOwn accepts only the latest one and never 0.
  return ++copiedSerial_;
}

bool ResultsBox::pasteOwn(std::uint32_t serial) {
  if (serial == 0 || serial != copiedSerial_) return false;
  PageClipboard clipboard;
  clipboard.found_ = ClipboardText{true, copied_, {}};
  changed_ = true;
  return box_.run(EditCommand::paste, clipboard);
}

bool ResultsBox::pasteForeign(std::string_view gbk) {
  PageClipboard clipboard;
  clipboard.found_ = ClipboardText{false, {}, std::string(gbk)};
  changed_ = true;
  return box_.run(EditCommand::paste, clipboard);
}

bool ResultsBox::run(EditCommand command) {
  // Anything the command puts into this clipboard is dropped on return, and a paste finds nothing
  // in it.
  PageClipboard clipboard;
  changed_ = true;
  return box_.run(command, clipboard);
}

}  // namespace quenzar::web
