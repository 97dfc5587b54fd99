// The page's way into its multi-line boxes: the user's keys, typing,
// clicks, wheel, scroll bar and clipboard events, and the view the page
// draws. Called directly (no handler runs inside), each with the box's
// control index. Results that are more than a number are left in a buffer
// of this file until the next call: int32 words for the view, and for
// texts the length in UTF-16 units followed by the units.

#include <emscripten/em_macros.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "web/gbk_text.h"
#include "web/results_box.h"
#include "web/web_window.h"

namespace {

using quenzar::EditCommand;
using quenzar::EditKey;
using quenzar::web::ResultsBox;

ResultsBox* boxAt(int index) {
  quenzar::web::WebWindow* window = quenzar::web::liveWindow();
  return window == nullptr ? nullptr : window->resultsBox(index);
}

// A text the page allocated (QuenzarPage.allocUtf16); freed here.
std::u16string takeText(char16_t* block) {
  if (block == nullptr) return {};
  std::int32_t length = 0;
  std::memcpy(&length, block, sizeof length);
  std::u16string text(block + 2, static_cast<std::size_t>(length));
  std::free(block);
  return text;
}

std::vector<std::int32_t>& words() {
  static std::vector<std::int32_t> buffer;
  return buffer;
}

char16_t* lend(const std::u16string& text) {
  static std::u16string buffer;
  buffer.assign(2, u'\0');
  const auto length = static_cast<std::int32_t>(text.size());
  std::memcpy(buffer.data(), &length, sizeof length);
  buffer += text;
  return buffer.data();
}

std::int32_t clampToWord(std::uint64_t value) {
  return static_cast<std::int32_t>(std::min<std::uint64_t>(value, INT32_MAX));
}

}  // namespace

extern "C" {

// The room for text (CSS pixels inside the edges, beside the scroll bar)
// and the height of a row.
EMSCRIPTEN_KEEPALIVE void quenzar_box_resize(int index, int width, int height, int rowHeight) {
  if (ResultsBox* box = boxAt(index)) box->setViewSize(width, height, rowHeight);
}

EMSCRIPTEN_KEEPALIVE void quenzar_box_font_changed(int index) {
  if (ResultsBox* box = boxAt(index)) box->fontChanged();
}

// What to draw: margin left, margin top, caret shown, caret x, caret y,
// scroll bar value, maximum and page, the number of rows; then per row its
// y, selection from and to (x), its n characters and their n + 1 xs.
EMSCRIPTEN_KEEPALIVE const std::int32_t* quenzar_box_view(int index) {
  ResultsBox* box = boxAt(index);
  if (box == nullptr) return nullptr;
  const quenzar::web::BoxView view = box->view();
  std::vector<std::int32_t>& out = words();
  out.assign({view.marginLeft, view.marginTop, view.caret.shown, view.caret.x, view.caret.y,
              clampToWord(view.scrollBar.value), clampToWord(view.scrollBar.maximum),
              view.scrollBar.page, static_cast<std::int32_t>(view.rows.size())});
  for (const auto& row : view.rows) {
    out.insert(out.end(), {row.y, row.selectedFrom, row.selectedTo,
                           static_cast<std::int32_t>(row.text.size())});
    out.insert(out.end(), row.text.begin(), row.text.end());
    out.insert(out.end(), row.xs.begin(), row.xs.end());
  }
  return out.data();
}

// A key of the box (EditKey's order); whether the text changed.
EMSCRIPTEN_KEEPALIVE int quenzar_box_key(int index, int key, int shift, int ctrl) {
  ResultsBox* box = boxAt(index);
  if (box == nullptr || key < 0 || key > static_cast<int>(EditKey::enter)) return 0;
  box->markChanged();
  return box->box().pressKey(static_cast<EditKey>(key), shift != 0, ctrl != 0);
}

// Typed or committed text, which becomes GBK at once.
EMSCRIPTEN_KEEPALIVE int quenzar_box_type(int index, char16_t* text) {
  const std::u16string typed = takeText(text);
  ResultsBox* box = boxAt(index);
  if (box == nullptr) return 0;
  box->markChanged();
  return box->box().type(quenzar::web::toGbk(typed));
}

// An editing command (EditCommand's order) other than the clipboard's.
EMSCRIPTEN_KEEPALIVE int quenzar_box_command(int index, int command) {
  ResultsBox* box = boxAt(index);
  if (box == nullptr || command < 0 || command > static_cast<int>(EditCommand::selectAll)) return 0;
  const auto which = static_cast<EditCommand>(command);
  if (which == EditCommand::copy || which == EditCommand::cut || which == EditCommand::paste) return 0;
  return box->run(which);
}

// The mouse in text-area pixels: 0 a press (1 with Shift), 2 a drag, 3 a
// double-click.
EMSCRIPTEN_KEEPALIVE void quenzar_box_mouse(int index, int action, int x, int y) {
  ResultsBox* box = boxAt(index);
  if (box == nullptr) return;
  box->markChanged();
  switch (action) {
    case 0:
    case 1:
      box->box().pressAt(x, y, action == 1);
      break;
    case 2:
      box->box().dragTo(x, y);
      break;
    case 3:
      box->box().selectWordAt(x, y);
      break;
    default:
      break;
  }
}

// Scrolls the view only: by rows (the wheel, the scroll bar's arrows and
// trough), or to a line (its thumb).
EMSCRIPTEN_KEEPALIVE void quenzar_box_scroll_rows(int index, double rows) {
  ResultsBox* box = boxAt(index);
  if (box == nullptr) return;
  box->markChanged();
  box->box().scrollRows(static_cast<long long>(rows));
}

EMSCRIPTEN_KEEPALIVE void quenzar_box_scroll_to_line(int index, double line) {
  ResultsBox* box = boxAt(index);
  if (box == nullptr || !(line >= 0)) return;
  box->markChanged();
  box->box().scrollToLine(static_cast<std::uint64_t>(line));
}

EMSCRIPTEN_KEEPALIVE void quenzar_box_focus(int index, int focused) {
  ResultsBox* box = boxAt(index);
  if (box == nullptr) return;
  box->markChanged();
  box->box().setFocused(focused != 0);
}

// A copy or cut begins: the selection is kept, and its serial number (0:
// nothing selected) goes beside the text; the text follows in pieces.
EMSCRIPTEN_KEEPALIVE std::uint32_t quenzar_box_copy(int index) {
  ResultsBox* box = boxAt(index);
  if (box == nullptr || !box->box().hasSelection()) return 0;
  return box->copySelection();
}

// The size in bytes of the text being copied: the page decides by it
// whether to hand it over during the copy event or after it.
EMSCRIPTEN_KEEPALIVE double quenzar_box_copy_bytes(int index) {
  ResultsBox* box = boxAt(index);
  return box == nullptr ? 0 : static_cast<double>(box->copiedBytes());
}

// The next piece of the text being copied, or null when it is all there.
EMSCRIPTEN_KEEPALIVE char16_t* quenzar_box_copy_piece(int index) {
  ResultsBox* box = boxAt(index);
  if (box == nullptr || !box->copying()) return nullptr;
  // Written straight after the length, which is filled in afterwards.
  static std::u16string piece;
  piece.assign(2, u'\0');
  if (!box->copying()->next(piece)) {
    box->copying().reset();
    piece = std::u16string();
    return nullptr;
  }
  const auto length = static_cast<std::int32_t>(piece.size() - 2);
  std::memcpy(piece.data(), &length, sizeof length);
  return piece.data();
}

// A paste: the box's own copy when the serial beside the text is the one
// it gave, else the text (taken over, converted to GBK).
EMSCRIPTEN_KEEPALIVE int quenzar_box_paste(int index, std::uint32_t serial, char16_t* text) {
  const std::u16string pasted = takeText(text);
  ResultsBox* box = boxAt(index);
  if (box == nullptr) return 0;
  if (box->pasteOwn(serial)) return 1;
  if (pasted.empty()) return 0;
  return box->pasteForeign(quenzar::web::toGbk(pasted));
}

// The context menu: per entry "command enabled separatorBefore label\n",
// the label with the "&" of its access key.
EMSCRIPTEN_KEEPALIVE char16_t* quenzar_box_menu(int index) {
  ResultsBox* box = boxAt(index);
  if (box == nullptr) return nullptr;
  std::u16string menu;
  for (const quenzar::MenuEntry& entry : box->box().contextMenu(true)) {
    menu += static_cast<char16_t>(u'0' + static_cast<int>(entry.command));
    menu += entry.enabled ? u'1' : u'0';
    menu += entry.separatorBefore ? u'1' : u'0';
    menu += quenzar::web::fromGbk(entry.gbkLabel);
    menu += u'\n';
  }
  return lend(menu);
}

// The whole text as the page shows it, for the page's tests.
EMSCRIPTEN_KEEPALIVE char16_t* quenzar_box_text(int index) {
  ResultsBox* box = boxAt(index);
  return box == nullptr ? nullptr : lend(quenzar::web::fromGbk(box->text()));
}

}  // extern "C"
