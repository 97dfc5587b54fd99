#pragma once
// The multi-line results box on the Windows API: a window class of the
// program's own that keeps its text in the toolkit-free TextBox and draws
// only the rows in view, so that no amount of text slows it down (the
// system's edit control lays out and converts its whole text on the first
// click, minutes for a large run). Otherwise it is an edit box as the
// window expects one: sunken edge and vertical scroll bar from its styles,
// its colours from the parent's WM_CTLCOLOREDIT, the font of WM_SETFONT,
// EN_CHANGE to the parent for each change the user makes, the system caret,
// the input method's composition window at the caret, the clipboard with
// delayed rendering, a Chinese context menu, and the edit messages the
// window and its tests send (WM_SETTEXT, WM_GETTEXT, EM_SETSEL,
// EM_REPLACESEL, EM_UNDO...), whose positions count UTF-16 units as an
// edit control's do.

#include <windows.h>

#include <string>
#include <string_view>

#include "box/text_box.h"

namespace quenzar::win32 {

class ResultsBox {
 public:
  // The window class, registered on first use.
  static const wchar_t* windowClass();
  // The box behind a window, or nullptr for any other window.
  static ResultsBox* of(HWND hwnd);

  // The text as GBK, without converting.
  std::string text() const { return box_.text(); }
  // Replaces the whole text (caret at the start, undo dropped); no EN_CHANGE.
  void setText(std::string_view gbk);
  // At the very end; the view follows when the box is next drawn. Throws
  // std::bad_alloc, with nothing added, when the memory cannot be had.
  void append(std::string_view gbk);
  // The view, the caret and the scroll bar up to date on screen now.
  void showNow();

  TextBox& box() { return box_; }
  HWND hwnd() const { return hwnd_; }

 private:
  class Clipboard;
  explicit ResultsBox(HWND hwnd);
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
  LRESULT handle(UINT message, WPARAM w, LPARAM l);

  void setFont(HFONT font);
  void resize();
  void paint();
  // The rows in view, the selection and the background, into a device context.
  void draw(HDC dc);
  void refresh();
  void syncScrollBar();
  void placeCaret();
  void placeComposition();
  void edited(bool changed);
  void runCommand(EditCommand command);
  bool onKey(WPARAM key);
  void onScroll(WORD action);
  void showContextMenu(LPARAM at);
  POINT textPoint(LPARAM l) const;
  // Positions as an edit control counts them: UTF-16 units from the start.
  std::uint64_t positionOfUnits(std::uint64_t units) const;
  std::uint64_t unitsOfPosition(std::uint64_t position) const;
  // The copied text for the clipboard, converted when a program asks.
  void renderClipboard();

  HWND hwnd_;
  TextBox box_;
  HFONT font_ = nullptr;
  HDC measuring_ = nullptr;  // holds font_ for measuring characters
  int rowHeight_ = 1;
  bool refreshQueued_ = false;  // appended: the view follows on the next paint
  bool caretShown_ = false;
  int wheelDelta_ = 0;
  POINT lastDrag_{};
  TextSnapshot copied_;  // what this box put on the clipboard
};

// Every results box brought up to date on screen, before a modal box or
// dialog takes over.
void showWaitingResultBoxes();

}  // namespace quenzar::win32
