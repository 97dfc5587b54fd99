/*
 * Win32Controls reads and writes the main window's controls by name for handlers. The window's own
 * name stands for its title, drop-downs for their chosen item, and edit and code boxes for their
 * text. All text crosses as GBK, converted from or to UTF-16, except a results box, which gives
 * its TextBox text directly. Writes go through the window's writeText and chooseItem.
 */
#include "win32/win32_controls.h"

#include <windows.h>

#include <new>

#include "platform/win32/gbk_text.h"
#include "win32/main_window.h"
#include "win32/results_box.h"

namespace quenzar::win32 {
namespace {

// An edit box or a code box: both hold text.
HWND editBoxOf(Win32MainWindow& window, std::string_view name) {
  const Win32Control* control = window.control(name);
  if (control == nullptr) return nullptr;
  const ControlKind kind = control->layout->kind;
  // Any other kind gives nullptr, so callers treat it as no box.
  return kind == ControlKind::editBox || kind == ControlKind::codeBox ? control->hwnd : nullptr;
}

HWND dropDownOf(Win32MainWindow& window, std::string_view name) {
  const Win32Control* control = window.control(name);
  if (control == nullptr || control->layout->kind != ControlKind::dropDown) return nullptr;
  return control->hwnd;
}

std::wstring chosenItem(HWND list) {
  const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
  // With no item chosen, the read is the empty text.
  if (index == CB_ERR) return {};
  const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return {};
  // The extra slot takes the terminator CB_GETLBTEXT writes; the resize drops it.
  std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.data()));
  item.resize(static_cast<std::size_t>(length));
  return item;
}

}  // namespace

// A name that is no edit box reads as the empty text and takes no writes:
// handlers only ever name the controls of their own window.
std::string Win32Controls::text(std::string_view control) {
  // The window's name is checked first, so it wins over a control of the same name.
  if (control == window_.layout().name) return gbkFromWide(window_.title());
  if (HWND list = dropDownOf(window_, control)) return gbkFromWide(chosenItem(list));
  HWND box = editBoxOf(window_, control);
  if (box == nullptr) return {};
  if (const ResultsBox* results = ResultsBox::of(box)) return results->text();
  window_.insertPending();
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  // GetWindowTextW returns the count copied without the terminator, so resizing to it trims the
  // spare slot.
  text.resize(static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
  return gbkFromWide(text);
}

void Win32Controls::setText(std::string_view control, std::string_view gbk) {
  if (control == window_.layout().name) {
    window_.setTitle(wideFromGbk(gbk));  // no event
    return;
  }
  if (HWND box = editBoxOf(window_, control)) window_.writeText(box, wideFromGbk(gbk));
  if (HWND list = dropDownOf(window_, control)) window_.chooseItem(list, wideFromGbk(gbk));
}

bool Win32Controls::isChecked(std::string_view control) {
  const Win32Control* found = window_.control(control);
  // Only radio buttons have a check state; any other name reads as unchecked.
  if (found == nullptr || found->layout->kind != ControlKind::radioButton) return false;
  return SendMessageW(found->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool Win32Controls::appendToEnd(std::string_view control, std::string_view gbk) {
  HWND box = editBoxOf(window_, control);
  // A name that is no edit box counts as success, with nothing appended.
  if (box == nullptr) return true;
  // The text goes in whole or throws before the box changes.
  try {
    return window_.appendGbk(box, gbk);
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes false with the box unchanged, not an exception.
    return false;
  }
}

}  // namespace quenzar::win32
