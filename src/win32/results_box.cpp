/*
 * Implements a multi-line text box as a window class of its own, whose text lives in GBK in an
 * editing model (box_), while this code does the Windows side: drawing, keys, mouse, scrolling,
 * caret, input method and clipboard. A ResultsBox is made at WM_NCCREATE and deleted at
 * WM_NCDESTROY, and is listed in liveBoxes so that of() and showWaitingResultBoxes can find it.
 * handle turns each message into calls on the model, then calls edited or refresh so that the
 * scroll bar, caret and paint follow; only real text changes reach the parent as EN_CHANGE. An
 * append only marks a refresh as queued, and the next WM_PAINT or showNow carries it out. A copy
 * is kept as a snapshot and put on the clipboard by delayed rendering, and the usual edit-control
 * messages are answered in UTF-16 units counted over the GBK bytes.
 */
#include "win32/results_box.h"

#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "box/gbk_chars.h"
#include "platform/win32/gbk_text.h"

namespace quenzar::win32 {
namespace {

// The class name that windowClass registers once and then returns.
const wchar_t* const kClassName = L"QuenzarResultsBox";
constexpr UINT kGbk = 936;
// Timer id used only while a drag is held outside the client area; it is killed when the mouse
// comes back in or the capture ends.
constexpr UINT_PTR kDragTimer = 1;
constexpr UINT kDragScrollMs = 50;
// The largest text an edit control takes, which the box answers when asked.
constexpr LRESULT kNoLimit = 0x7FFFFFFE;

// Every box whose window exists, in creation order. Only windowProc adds and removes entries: each
// is added at WM_NCCREATE and erased before its object is deleted.
std::vector<ResultsBox*>& liveBoxes() {
  static std::vector<ResultsBox*> boxes;
  return boxes;
}

// The UTF-16 unit of one GBK character: "?" where code page 936 has none
// (a lead byte that no trail byte follows).
wchar_t unitOf(std::string_view character) {
  // Expects at least one byte, since front() is read first. A single byte below 0x80 is ASCII and
  // maps to itself without a conversion call.
  const auto first = static_cast<unsigned char>(character.front());
  if (character.size() == 1 && first < 0x80) return static_cast<wchar_t>(first);
  wchar_t out[4] = {};
  const int units =
      MultiByteToWideChar(kGbk, 0, character.data(), static_cast<int>(character.size()), out, 4);
  // A character that converts to more than one unit, or to none, also becomes '?', so one
  // character always yields exactly one unit.
  return units == 1 ? out[0] : L'?';
}

// A row's text as one UTF-16 unit per character, to be drawn at the box's
// own x positions; a tab or another control character shows as blank.
std::wstring unitsOf(const ShownRow& row) {
  // offsets has one entry more than there are characters: the start of each character, and the end
  // of the last.
  const std::size_t characters = row.positions.offsets.size() - 1;
  std::wstring units = wideFromGbk(row.text);
  // The whole row converted at once is kept only when it gives one unit per character. Otherwise,
  // for example when a character has no single-unit form, the row is rebuilt character by
  // character so that the units still line up with xs.
  if (units.size() != characters) {
    units.clear();
    for (std::size_t i = 0; i < characters; ++i) {
      const std::uint32_t from = row.positions.offsets[i];
      units += unitOf(std::string_view(row.text).substr(from, row.positions.offsets[i + 1] - from));
    }
  }
  // Units below 0x20 are drawn as spaces; their width still comes from xs, not from the glyph.
  std::replace_if(units.begin(), units.end(), [](wchar_t unit) { return unit < 0x20; }, L' ');
  return units;
}

// The x of the first boundary at or after offset; offsets and xs run in parallel. Expects offset
// to be no more than the last boundary.
int xAt(const RowPositions& positions, std::uint32_t offset) {
  const auto found = std::lower_bound(positions.offsets.begin(), positions.offsets.end(), offset);
  return positions.xs[static_cast<std::size_t>(found - positions.offsets.begin())];
}

// The high bit of GetKeyState: the key was down when the message being handled was posted.
bool keyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Calls convert(std::string_view) for the text in pieces that end on
// character boundaries: a lead byte at the end of one block waits for its
// trail byte at the start of the next.
template <typename Convert>
void forEachWholePiece(const TextSnapshot& text, Convert&& convert) {
  // carried holds a lone lead byte that was cut off at the end of the previous piece.
  char carried = 0;
  bool carrying = false;
  text.forEachPiece([&](std::string_view piece) {
    // If the previous piece ended in a lead byte L and this one starts with a trail byte T, then L
    // and T go out together as one character and T is taken off this piece; otherwise L goes out
    // alone.
    if (carrying && !piece.empty()) {
      const char pair[2] = {carried, piece.front()};
      const bool joined = gbk::isTrailByte(static_cast<unsigned char>(piece.front()));
      convert(std::string_view(pair, joined ? 2 : 1));
      if (joined) piece.remove_prefix(1);
      carrying = false;
    }
    // An odd run of lead-capable bytes at the end leaves its last byte
    // waiting for a trail byte.
    std::size_t run = 0;
    while (run < piece.size() && gbk::isLeadByte(static_cast<unsigned char>(piece[piece.size() - 1 - run]))) ++run;
    // The run stops at a byte that cannot lead, so it starts on a character boundary and its bytes
    // pair off from there. For example, a run of three pairs the first two and leaves the third
    // waiting.
    if (run % 2 == 1) {
      carried = piece.back();
      carrying = true;
      piece.remove_suffix(1);
    }
    if (!piece.empty()) convert(piece);
  });
  // A lead byte still waiting after the last piece goes out alone, and the converter decides what
  // it becomes.
  if (carrying) convert(std::string_view(&carried, 1));
}

}  // namespace

// The system's clipboard as the box uses it: a copy is held by the box as
// a snapshot and converted to UTF-16 only when a program asks for it
// (WM_RENDERFORMAT).
class ResultsBox::Clipboard : public BoxClipboard {
 public:
  explicit Clipboard(ResultsBox& box) : box_(box) {}

  void put(TextSnapshot text) override {
    // If another window has the clipboard open, the copy is dropped without notice.
    if (!OpenClipboard(box_.hwnd_)) return;
    EmptyClipboard();  // the last owner (this box too) drops its copy
    // The snapshot is stored only after EmptyClipboard, because emptying sends WM_DESTROYCLIPBOARD
    // to the previous owner, and when that owner is this box its handler clears copied_.
    box_.copied_ = std::move(text);
    // A null handle asks for delayed rendering: the UTF-16 text is built only on WM_RENDERFORMAT
    // or WM_RENDERALLFORMATS.
    SetClipboardData(CF_UNICODETEXT, nullptr);
    CloseClipboard();
  }

  std::optional<ClipboardText> get() override {
    // While this box still owns the clipboard, its own snapshot is returned directly, with no
    // conversion to UTF-16 and back.
    if (GetClipboardOwner() == box_.hwnd_ && !box_.copied_.empty()) {
      return ClipboardText{true, box_.copied_, {}};
    }
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(box_.hwnd_)) return std::nullopt;
    std::optional<ClipboardText> found;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
        // Text from any other owner is converted from UTF-16 to GBK.
        found = ClipboardText{false, {}, gbkFromWide(units)};
        GlobalUnlock(data);
      }
    }
    CloseClipboard();
    return found;
  }

  // Checks availability without opening the clipboard; the context menu uses it to enable Paste.
  bool hasText() override { return IsClipboardFormatAvailable(CF_UNICODETEXT); }

 private:
  ResultsBox& box_;
};

// Registers the class on the first call only, through a function-local static. CS_DBLCLKS makes
// WM_LBUTTONDBLCLK arrive, which selects a word.
const wchar_t* ResultsBox::windowClass() {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_IBEAM));
    windowClass.lpszClassName = kClassName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
  return kClassName;
}

// A linear search of the live boxes; a null handle, or a window that is not a live box, gives
// nullptr.
ResultsBox* ResultsBox::of(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  for (ResultsBox* box : liveBoxes()) {
    if (box->hwnd_ == hwnd) return box;
  }
  return nullptr;
}

// Finishes every box's queued refresh and paints it at once, so appended text is on screen before
// a desktop box takes over.
void showWaitingResultBoxes() {
  for (ResultsBox* box : liveBoxes()) box->showNow();
}

// measuring_ is a memory DC kept for the box's whole life, used only to measure characters;
// windowProc deletes it at WM_NCDESTROY.
ResultsBox::ResultsBox(HWND hwnd) : hwnd_(hwnd), measuring_(CreateCompatibleDC(nullptr)) {}

LRESULT CALLBACK ResultsBox::windowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  // Created at WM_NCCREATE so that WM_CREATE and every later message find the object; any message
  // before it goes to DefWindowProcW, because the user data is still zero.
  if (message == WM_NCCREATE) {
    auto* box = new ResultsBox(hwnd);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(box));
    liveBoxes().push_back(box);
  }
  auto* box = reinterpret_cast<ResultsBox*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (box == nullptr) return DefWindowProcW(hwnd, message, w, l);
  if (message == WM_NCDESTROY) {
    // The pointer is cleared from the window and from the list before delete, so neither of() nor
    // a later message reaches the freed object.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    std::erase(liveBoxes(), box);
    DeleteDC(box->measuring_);
    delete box;
    return DefWindowProcW(hwnd, message, w, l);
  }
  return box->handle(message, w, l);
}

void ResultsBox::setText(std::string_view gbk) {
  // Unlike append, a whole new text refreshes the view at once.
  box_.setText(gbk);
  refresh();
}

// A run appends its lines one call each while it holds the thread: each
// goes into the store at once, and the view follows when the box is next
// drawn, or before the run's completion box opens.
void ResultsBox::append(std::string_view gbk) {
  box_.append(gbk);
  // Only the first append after a refresh invalidates the window. For example, 1000 lines appended
  // during one run cost one invalidation, and one scroll-bar update at the next paint.
  if (!refreshQueued_) {
    refreshQueued_ = true;
    InvalidateRect(hwnd_, nullptr, FALSE);
  }
}

void ResultsBox::showNow() {
  // UpdateWindow paints any invalid area right away instead of waiting for the message loop.
  if (refreshQueued_) refresh();
  UpdateWindow(hwnd_);
}

void ResultsBox::setFont(HFONT font) {
  // A null font, as sent at WM_CREATE, falls back to the stock default GUI font.
  font_ = font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  // Selected into the measuring DC, so that both the row height and the measure function below use
  // the new font.
  SelectObject(measuring_, font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(measuring_, &metrics);
  // The row height is kept at one pixel or more.
  rowHeight_ = std::max<int>(1, metrics.tmHeight);
  // The model measures one GBK character at a time, through the same single-unit form that draw
  // outputs, so measured widths and drawn glyphs agree.
  box_.setMeasure([dc = measuring_](std::string_view character) {
    const wchar_t unit = unitOf(character);
    SIZE size{};
    GetTextExtentPoint32W(dc, &unit, 1, &size);
    return static_cast<int>(size.cx);
  });
  // With the focus, the caret is remade at the new row height; it starts hidden until placeCaret
  // shows it.
  if (GetFocus() == hwnd_) {
    DestroyCaret();
    CreateCaret(hwnd_, nullptr, 1, rowHeight_);
    caretShown_ = false;
  }
  resize();
}

void ResultsBox::resize() {
  RECT client{};
  GetClientRect(hwnd_, &client);
  // The view size is the width less the left and right margins and the height less the top margin,
  // passed with the row height so the model can count the rows in a page.
  box_.setViewSize(client.right - kTextMarginLeft - kTextMarginRight, client.bottom - kTextMarginTop,
                   rowHeight_);
  refresh();
}

void ResultsBox::refresh() {
  // Does everything a change of text or scroll needs: clears the queued flag, syncs the scroll
  // bar, repaints the whole client area and moves the caret.
  refreshQueued_ = false;
  syncScrollBar();
  InvalidateRect(hwnd_, nullptr, FALSE);
  placeCaret();
}

void ResultsBox::syncScrollBar() {
  const ScrollBarState state = box_.scrollBar();
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  // SIF_DISABLENOSCROLL keeps the bar shown, but disabled, when all rows fit.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  // The thumb reaches maximum: nMax - nPage + 1.
  info.nMax = static_cast<int>(std::min<std::uint64_t>(state.maximum + state.page - 1, INT_MAX));
  info.nPage = static_cast<UINT>(state.page);
  info.nPos = static_cast<int>(std::min<std::uint64_t>(state.value, INT_MAX));
  SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
}

void ResultsBox::placeCaret() {
  // Only the focused window has a caret, so without the focus nothing is done.
  if (GetFocus() != hwnd_) return;
  const CaretPlace caret = box_.caretPlace();
  if (caret.shown) {
    SetCaretPos(kTextMarginLeft + caret.x, kTextMarginTop + caret.y);
    // ShowCaret and HideCaret calls nest, so caretShown_ keeps them paired one to one.
    if (!caretShown_) ShowCaret(hwnd_);
    caretShown_ = true;
  } else if (caretShown_) {
    HideCaret(hwnd_);
    caretShown_ = false;
  }
  placeComposition();
}

// The input method composes in its own window at the caret, in the box's font.
void ResultsBox::placeComposition() {
  const HIMC context = ImmGetContext(hwnd_);
  // Without an input context there is nothing to place.
  if (context == nullptr) return;
  const CaretPlace caret = box_.caretPlace();
  COMPOSITIONFORM form{};
  form.dwStyle = CFS_POINT;
  form.ptCurrentPos = {kTextMarginLeft + caret.x, kTextMarginTop + caret.y};
  ImmSetCompositionWindow(context, &form);
  LOGFONTW font{};
  // The font is passed on only when GetObjectW fills a whole LOGFONTW.
  if (GetObjectW(font_, sizeof(font), &font) == sizeof(font)) ImmSetCompositionFontW(context, &font);
  ImmReleaseContext(hwnd_, context);
}

void ResultsBox::edited(bool changed) {
  refresh();
  if (changed) {
    // Every edit ends here. Only a real change is reported to the parent, as EN_CHANGE with the
    // box's id the way an edit control reports it; caret moves and selections pass false.
    SendMessageW(GetParent(hwnd_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd_), EN_CHANGE),
                 reinterpret_cast<LPARAM>(hwnd_));
  }
}

void ResultsBox::runCommand(EditCommand command) {
  // A Clipboard is built on the stack for each command and only refers to this box.
  Clipboard clipboard(*this);
  edited(box_.run(command, clipboard));
}

void ResultsBox::paint() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(hwnd_, &paint);
  draw(dc);
  EndPaint(hwnd_, &paint);
}

void ResultsBox::draw(HDC dc) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  // An empty client area draws nothing.
  if (client.right > 0 && client.bottom > 0) {
    // Drawn off screen and copied in one piece, so that nothing flickers.
    const HDC canvas = CreateCompatibleDC(dc);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    const HGDIOBJ oldBitmap = SelectObject(canvas, bitmap);
    const HGDIOBJ oldFont = SelectObject(canvas, font_);
    SetTextColor(canvas, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(canvas, GetSysColor(COLOR_WINDOW));
    // The colours are the parent's to choose, as for an edit control.
    auto back = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(hwnd_), WM_CTLCOLOREDIT,
                                                      reinterpret_cast<WPARAM>(canvas),
                                                      reinterpret_cast<LPARAM>(hwnd_)));
    // A parent that gives no brush leaves the window colour.
    if (back == nullptr) back = GetSysColorBrush(COLOR_WINDOW);
    // The parent may have set the text colour in its WM_CTLCOLOREDIT answer; it is read back so
    // that each row can return to it after a selection has drawn in the highlight colour.
    const COLORREF text = GetTextColor(canvas);
    FillRect(canvas, &client, back);
    // Transparent text lets the highlight rectangle, filled first, show under the selected
    // characters.
    SetBkMode(canvas, TRANSPARENT);
    // Clipping starts after the left margin, so no glyph runs into it.
    const RECT area{kTextMarginLeft, 0, client.right, client.bottom};
    SIZE space{};
    GetTextExtentPoint32W(canvas, L" ", 1, &space);
    for (const ShownRow& row : box_.shownRows()) {
      const int top = kTextMarginTop + row.y;
      const std::wstring units = unitsOf(row);
      std::vector<INT> advances(units.size());
      // Each advance is the gap from one x to the next, so the glyphs land exactly on the model's
      // positions. For example, xs of 0, 7 and 21 give advances of 7 and 14.
      for (std::size_t i = 0; i < units.size(); ++i) advances[i] = row.positions.xs[i + 1] - row.positions.xs[i];
      const auto count = static_cast<UINT>(units.size());
      SetTextColor(canvas, text);
      if (count > 0) ExtTextOutW(canvas, kTextMarginLeft, top, ETO_CLIPPED, &area, units.c_str(), count, advances.data());
      const int from = xAt(row.positions, row.selectedFrom);
      int to = xAt(row.positions, row.selectedTo);
      // A selection that takes in the line break reaches one space width past the row's last x.
      if (row.breakSelected) to = row.positions.xs.back() + space.cx;
      if (to > from) {
        // The span is filled with the highlight colour, then the row is drawn again clipped to
        // that span in the highlight text colour, so a character half inside the selection is
        // split cleanly.
        RECT selected{kTextMarginLeft + from, top, kTextMarginLeft + to, top + rowHeight_};
        IntersectRect(&selected, &selected, &area);
        FillRect(canvas, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(canvas, GetSysColor(COLOR_HIGHLIGHTTEXT));
        if (count > 0) {
          ExtTextOutW(canvas, kTextMarginLeft, top, ETO_CLIPPED, &selected, units.c_str(), count, advances.data());
        }
      }
    }
    // One copy to the screen; the old objects are selected back before the bitmap and the DC are
    // freed, as GDI requires.
    BitBlt(dc, 0, 0, client.right, client.bottom, canvas, 0, 0, SRCCOPY);
    SelectObject(canvas, oldFont);
    SelectObject(canvas, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(canvas);
  }
}

bool ResultsBox::onKey(WPARAM key) {
  const bool shift = keyHeld(VK_SHIFT);
  // Ctrl held with Alt is AltGr on many keyboards and types characters, so it is not taken as a
  // shortcut.
  const bool ctrl = keyHeld(VK_CONTROL) && !keyHeld(VK_MENU);
  std::optional<EditCommand> command;
  if (ctrl) {
    switch (key) {
      case 'A': command = EditCommand::selectAll; break;
      case 'C':
      // Ctrl+Insert copies, Shift+Insert pastes and Shift+Delete cuts, as in edit controls.
      case VK_INSERT: command = EditCommand::copy; break;
      case 'X': command = EditCommand::cut; break;
      case 'V': command = EditCommand::paste; break;
      case 'Z': command = shift ? EditCommand::redo : EditCommand::undo; break;
      case 'Y': command = EditCommand::redo; break;
      default: break;
    }
  } else if (shift && key == VK_INSERT) {
    command = EditCommand::paste;
  } else if (shift && key == VK_DELETE) {
    command = EditCommand::cut;
  }
  // A shortcut is reported as handled even when it changes nothing.
  if (command) {
    runCommand(*command);
    return true;
  }
  std::optional<EditKey> editKey;
  switch (key) {
    case VK_LEFT: editKey = EditKey::left; break;
    case VK_RIGHT: editKey = EditKey::right; break;
    case VK_UP: editKey = EditKey::up; break;
    case VK_DOWN: editKey = EditKey::down; break;
    case VK_HOME: editKey = EditKey::home; break;
    case VK_END: editKey = EditKey::end; break;
    case VK_PRIOR: editKey = EditKey::pageUp; break;
    case VK_NEXT: editKey = EditKey::pageDown; break;
    case VK_BACK: editKey = EditKey::backspace; break;
    case VK_DELETE: editKey = EditKey::deleteForward; break;
    case VK_RETURN: editKey = EditKey::enter; break;
    // Any other key returns false, so handle passes it to DefWindowProcW.
    default: return false;
  }
  // pressKey reports whether the text changed; a move alone raises no EN_CHANGE.
  edited(box_.pressKey(*editKey, shift, ctrl));
  return true;
}

void ResultsBox::onScroll(WORD action) {
  // Read before scrolling, so that page and maximum are the values the bar showed when the user
  // acted.
  const ScrollBarState state = box_.scrollBar();
  switch (action) {
    case SB_LINEUP: box_.scrollRows(-1); break;
    case SB_LINEDOWN: box_.scrollRows(1); break;
    case SB_PAGEUP: box_.scrollRows(-state.page); break;
    case SB_PAGEDOWN: box_.scrollRows(state.page); break;
    case SB_TOP: box_.scrollToLine(0); break;
    case SB_BOTTOM: box_.scrollToLine(state.maximum); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(hwnd_, SB_VERT, &info);
      // nTrackPos holds the thumb's live position even while it is being dragged; a negative value
      // is taken as 0.
      box_.scrollToLine(static_cast<std::uint64_t>(std::max(info.nTrackPos, 0)));
      break;
    }
    // Any other action leaves the view as it is, with no refresh.
    default: return;
  }
  refresh();
}

void ResultsBox::showContextMenu(LPARAM at) {
  Clipboard clipboard(*this);
  const HMENU menu = CreatePopupMenu();
  for (const MenuEntry& entry : box_.contextMenu(clipboard.hasText())) {
    if (entry.separatorBefore) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // Menu ids are the command's value plus one, because TrackPopupMenu with TPM_RETURNCMD returns
    // 0 when nothing is chosen. For example, a command of value 0 gets id 1 and comes back as 0
    // after the subtraction.
    AppendMenuW(menu, MF_STRING | (entry.enabled ? MF_ENABLED : MF_GRAYED),
                1 + static_cast<UINT_PTR>(entry.command), wideFromGbk(entry.gbkLabel).c_str());
  }
  POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  // At -1 the menu was asked for by Shift+F10 or the menu key, so it opens one row below the
  // caret, in screen coordinates.
  if (at == -1) {  // from the keyboard: below the caret
    const CaretPlace caret = box_.caretPlace();
    point = {kTextMarginLeft + caret.x, kTextMarginTop + caret.y + rowHeight_};
    ClientToScreen(hwnd_, &point);
  }
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, point.x, point.y, 0, hwnd_, nullptr));
  DestroyMenu(menu);
  if (chosen != 0) runCommand(static_cast<EditCommand>(chosen - 1));
}

POINT ResultsBox::textPoint(LPARAM l) const {
  // Client coordinates less the margins; a point above or left of the text gives negative values.
  return {GET_X_LPARAM(l) - kTextMarginLeft, GET_Y_LPARAM(l) - kTextMarginTop};
}

// The byte position after the first units characters, counting each GBK character as one unit. For
// example, 3 units over 'a', one two-byte character and 'b' give 1 + 2 + 1 = 4; a text with fewer
// characters stops at its end.
std::uint64_t ResultsBox::positionOfUnits(std::uint64_t units) const {
  // A unit is one or two bytes; the bytes of that many units are enough.
  const std::string head = box_.text(0, std::min<std::uint64_t>(box_.size(), 2 * units));
  const gbk::Bytes bytes{head};
  std::uint64_t at = 0;
  for (std::uint64_t seen = 0; seen < units && at < head.size(); ++seen) at += gbk::charLength(bytes, at, false);
  return at;
}

// The reverse of positionOfUnits: a character that starts before position counts whole, so the
// bytes above with position 4 give 3.
std::uint64_t ResultsBox::unitsOfPosition(std::uint64_t position) const {
  const std::string head = box_.text(0, position);
  const gbk::Bytes bytes{head};
  std::uint64_t units = 0;
  for (std::uint64_t at = 0; at < head.size(); ++units) at += gbk::charLength(bytes, at, false);
  return units;
}

// Two passes over the snapshot: the first sizes the UTF-16 text and the second writes it into
// moveable memory. Whole pieces keep a character that is split across the snapshot's blocks from
// becoming two wrong units.
void ResultsBox::renderClipboard() {
  std::size_t units = 0;
  forEachWholePiece(copied_, [&units](std::string_view piece) {
    units += static_cast<std::size_t>(MultiByteToWideChar(kGbk, 0, piece.data(), static_cast<int>(piece.size()), nullptr, 0));
  });
  // One unit more for the terminating null.
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (units + 1) * sizeof(wchar_t));
  // If the allocation fails, the request goes unanswered.
  if (memory == nullptr) return;
  auto* out = static_cast<wchar_t*>(GlobalLock(memory));
  std::size_t written = 0;
  forEachWholePiece(copied_, [&](std::string_view piece) {
    written += static_cast<std::size_t>(MultiByteToWideChar(kGbk, 0, piece.data(), static_cast<int>(piece.size()),
                                                            out + written, static_cast<int>(units - written)));
  });
  out[written] = L'\0';
  GlobalUnlock(memory);
  // The clipboard takes over the memory only when SetClipboardData succeeds; otherwise it is freed
  // here.
  if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
}

LRESULT ResultsBox::handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CREATE:
      setFont(nullptr);  // the default font until the window sets its own
      return 0;
    case WM_SETFONT:
      setFont(reinterpret_cast<HFONT>(w));
      // The low word of l is WM_SETFONT's redraw flag.
      if (LOWORD(l)) InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SIZE:
      resize();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers everything
    case WM_PAINT:
      // A refresh queued by append is finished here without calling refresh, whose InvalidateRect
      // would ask for yet another paint.
      if (refreshQueued_) {
        refreshQueued_ = false;
        syncScrollBar();
        placeCaret();
      }
      paint();
      return 0;
    case WM_PRINTCLIENT:
      // Draws into the DC it is given, outside BeginPaint, for callers that want the box's image.
      draw(reinterpret_cast<HDC>(w));
      return 0;
    case WM_VSCROLL:
      onScroll(LOWORD(w));
      return 0;
    case WM_MOUSEWHEEL: {
      // 3 stays if the query fails.
      UINT perNotch = 3;
      SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
      // Deltas accumulate, so finer wheels add up to whole notches. For example, four deltas of 30
      // give one notch of 120, with nothing left over.
      wheelDelta_ += GET_WHEEL_DELTA_WPARAM(w);
      const int notches = wheelDelta_ / WHEEL_DELTA;
      wheelDelta_ -= notches * WHEEL_DELTA;
      // WHEEL_PAGESCROLL asks for one page per notch.
      const long long rows = perNotch == WHEEL_PAGESCROLL ? box_.scrollBar().page : perNotch;
      // Turning the wheel away from the user gives positive notches, so the rows go negative and
      // the view moves up.
      box_.scrollRows(-notches * rows);
      refresh();
      return 0;
    }
    case WM_SETFOCUS:
      // The caret lives only while the box has the focus and is destroyed at WM_KILLFOCUS, because
      // a thread has a single caret.
      CreateCaret(hwnd_, nullptr, 1, rowHeight_);
      caretShown_ = false;
      box_.setFocused(true);
      refresh();
      return 0;
    case WM_KILLFOCUS:
      box_.setFocused(false);
      DestroyCaret();
      caretShown_ = false;
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd_);
      // The capture keeps mouse moves coming while the drag goes outside the box.
      SetCapture(hwnd_);
      lastDrag_ = textPoint(l);
      // Whether Shift is held goes with the press.
      box_.pressAt(lastDrag_.x, lastDrag_.y, (w & MK_SHIFT) != 0);
      edited(false);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (GetCapture() == hwnd_ && (w & MK_LBUTTON)) {
        lastDrag_ = textPoint(l);
        box_.dragTo(lastDrag_.x, lastDrag_.y);
        // Held past the top or bottom, the view goes on scrolling.
        RECT client{};
        GetClientRect(hwnd_, &client);
        const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        if (PtInRect(&client, at)) {
          KillTimer(hwnd_, kDragTimer);
        } else {
          // SetTimer with the same id restarts the running timer, so repeated moves outside keep
          // just one.
          SetTimer(hwnd_, kDragTimer, kDragScrollMs, nullptr);
        }
        edited(false);
      }
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == hwnd_) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      // Losing the capture, by button-up or otherwise, stops drag scrolling.
      KillTimer(hwnd_, kDragTimer);
      return 0;
    case WM_TIMER:
      if (w == kDragTimer) {
        // Each tick repeats the drag to the last mouse point, which keeps the view scrolling while
        // the mouse is held outside.
        box_.dragTo(lastDrag_.x, lastDrag_.y);
        edited(false);
      }
      return 0;
    case WM_LBUTTONDBLCLK: {
      SetFocus(hwnd_);
      const POINT at = textPoint(l);
      box_.selectWordAt(at.x, at.y);
      edited(false);
      return 0;
    }
    case WM_RBUTTONDOWN:
      // A right click only takes the focus; DefWindowProcW then sends WM_CONTEXTMENU on button-up.
      SetFocus(hwnd_);
      return 0;
    case WM_CONTEXTMENU:
      showContextMenu(l);
      return 0;
    case WM_SETCURSOR:
      // The I-beam shows only over the client area; elsewhere, such as the scroll bar, the default
      // cursor applies.
      if (LOWORD(l) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_IBEAM)));
        return TRUE;
      }
      break;
    case WM_GETDLGCODE:
      // Claims all keys, arrows and characters, so that dialog-style handling passes them on to
      // the box, and reports EM_SETSEL support.
      return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
    case WM_KEYDOWN:
      if (onKey(w)) return 0;
      break;
    case WM_CHAR:
      // Typed characters and those an input method commits (WM_IME_CHAR
      // comes here through the default handling); the keys above send the
      // control characters. Each UTF-16 unit without a GBK form is "?".
      if (w >= 0x20 && w != 0x7F) {
        const auto unit = static_cast<wchar_t>(w);
        edited(box_.type(gbkFromWide(std::wstring_view(&unit, 1))));
      }
      return 0;
    case WM_IME_STARTCOMPOSITION:
      // Falls through to the default handling after the composition window is placed.
      placeComposition();
      break;
    case WM_RENDERFORMAT:
      // Sent by a program pasting the copy; the asker already has the clipboard open.
      if (w == CF_UNICODETEXT) renderClipboard();
      return 0;
    case WM_RENDERALLFORMATS:
      // Leaving: the copy goes onto the clipboard before the box does.
      if (OpenClipboard(hwnd_)) {
        // Rendered only if the box still owns the clipboard.
        if (GetClipboardOwner() == hwnd_) renderClipboard();
        CloseClipboard();
      }
      return 0;
    case WM_DESTROYCLIPBOARD:
      // Another owner has emptied the clipboard, so the snapshot is released.
      copied_ = {};
      return 0;
    // The edit control's messages, for the window and whoever else asks.
    case WM_SETTEXT:
      // A null l sets an empty text; TRUE is returned, as an edit control returns it.
      setText(gbkFromWide(l == 0 ? L"" : reinterpret_cast<const wchar_t*>(l)));
      return TRUE;
    case WM_GETTEXTLENGTH:
      // At least the units it holds: every unit comes from one or two bytes.
      return static_cast<LRESULT>(std::min<std::uint64_t>(box_.size(), INT_MAX));
    case WM_GETTEXT: {
      // With no room or no buffer, nothing is written.
      if (w == 0 || l == 0) return 0;
      auto* out = reinterpret_cast<wchar_t*>(l);
      const std::uint64_t room = w - 1;
      // room leaves space for the null. For example, w of 5 gives room 4: up to 10 bytes are read,
      // the result is cut to 4 units, the null goes at out[4] and 4 is returned.
      std::wstring units = wideFromGbk(box_.text(0, std::min<std::uint64_t>(box_.size(), 2 * (room + 1))));
      if (units.size() > room) units.resize(room);
      std::copy(units.begin(), units.end(), out);
      out[units.size()] = L'\0';
      return static_cast<LRESULT>(units.size());
    }
    case EM_GETSEL: {
      // Offsets are in UTF-16 units, with the start at the smaller of caret and anchor.
      const auto start = static_cast<DWORD>(unitsOfPosition(std::min(box_.caret(), box_.anchor())));
      const auto end = static_cast<DWORD>(unitsOfPosition(std::max(box_.caret(), box_.anchor())));
      if (w != 0) *reinterpret_cast<DWORD*>(w) = start;
      if (l != 0) *reinterpret_cast<DWORD*>(l) = end;
      // The return value packs each offset into 16 bits and clamps larger values; the pointers
      // receive the full values.
      return MAKELRESULT(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
    }
    case EM_SETSEL: {
      const auto start = static_cast<long long>(static_cast<int>(w));
      const auto end = static_cast<long long>(static_cast<int>(l));
      // A start of -1 removes the selection and leaves the caret where it is; an end of -1 selects
      // to the end of the text.
      if (start < 0) {
        box_.select(box_.caret(), box_.caret());
      } else {
        const std::uint64_t anchor = positionOfUnits(static_cast<std::uint64_t>(start));
        box_.select(anchor, end < 0 ? box_.size() : positionOfUnits(static_cast<std::uint64_t>(end)));
      }
      refresh();
      return 0;
    }
    case EM_REPLACESEL: {
      const bool changed = box_.type(gbkFromWide(l == 0 ? L"" : reinterpret_cast<const wchar_t*>(l)));
      // A false wParam means the replacement cannot be undone, so the undo history is dropped.
      if (!w) box_.forgetUndo();
      edited(changed);
      return 0;
    }
    case EM_SCROLLCARET:
      box_.scrollCaretIntoView();
      refresh();
      return TRUE;
    case EM_CANUNDO:
      return box_.canUndo();
    case EM_UNDO:
    case WM_UNDO:
      runCommand(EditCommand::undo);
      return TRUE;
    case EM_EMPTYUNDOBUFFER:
      box_.forgetUndo();
      return 0;
    case WM_CUT:
      runCommand(EditCommand::cut);
      return 0;
    case WM_COPY:
      runCommand(EditCommand::copy);
      return 0;
    case WM_PASTE:
      runCommand(EditCommand::paste);
      return 0;
    case WM_CLEAR:
      // WM_CLEAR deletes the selection, as in an edit control.
      runCommand(EditCommand::deleteSelection);
      return 0;
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(std::min<std::uint64_t>(box_.lineCount(), INT_MAX));
    case EM_LIMITTEXT:
      return 0;  // no limit of its own, whatever is asked
    case EM_GETLIMITTEXT:
      return kNoLimit;
    default:
      break;
  }
  // Unhandled messages, and those a case breaks out of, get the default handling.
  return DefWindowProcW(hwnd_, message, w, l);
}

}  // namespace quenzar::win32
