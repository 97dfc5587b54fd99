#include "win32/win32_controls.h"

#include <new>

#include "platform/win32/gbk_text.h"
#include "win32/main_window.h"
#include "win32/results_box.h"

namespace quenzar::win32 {
namespace {

HWND editBoxOf(Win32MainWindow& window, std::string_view name) {
  const Win32Control* control = window.control(name);
  if (control == nullptr || control->layout->kind != ControlKind::editBox) return nullptr;
  return control->hwnd;
}

}  // namespace

// A name that is no edit box reads as the empty text and takes no writes:
// handlers only ever name the controls of their own window.
std::string Win32Controls::text(std::string_view control) {
  if (control == window_.layout().name) return gbkFromWide(window_.title());
  HWND box = editBoxOf(window_, control);
  if (box == nullptr) return {};
  if (const ResultsBox* results = ResultsBox::of(box)) return results->text();
  window_.insertPending();
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
  return gbkFromWide(text);
}

void Win32Controls::setText(std::string_view control, std::string_view gbk) {
  if (control == window_.layout().name) {
    window_.setTitle(wideFromGbk(gbk));  // no event
    return;
  }
  if (HWND box = editBoxOf(window_, control)) window_.writeText(box, wideFromGbk(gbk));
}

bool Win32Controls::isChecked(std::string_view control) {
  const Win32Control* found = window_.control(control);
  if (found == nullptr || found->layout->kind != ControlKind::radioButton) return false;
  return SendMessageW(found->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool Win32Controls::appendToEnd(std::string_view control, std::string_view gbk) {
  HWND box = editBoxOf(window_, control);
  if (box == nullptr) return true;
  // The text goes in whole or throws before the box changes.
  try {
    return window_.appendGbk(box, gbk);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace quenzar::win32
