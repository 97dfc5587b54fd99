#include "app/win32/window_builder.h"

#include <windows.h>

#include <exception>
#include <ranges>

#include "app/win32/results_box.h"
#include "app/win32/wide_text.h"

namespace quenzar {
namespace {

struct WindowKind {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

WindowKind editKind(const EditBoxSettings& edit) {
  if (edit.multiLine) {
    // Wrapped at the right edge (no sideways scrolling), Enter breaks the
    // line, the view follows the caret: the program's own box, which takes
    // any amount of text (results_box.h).
    DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_LEFT;
    if (edit.verticalScrollBar) style |= WS_VSCROLL;
    return {ResultsBox::windowClass(), style, WS_EX_CLIENTEDGE};
  }
  const DWORD align = edit.align == TextAlign::centre ? ES_CENTER : ES_LEFT;
  return {L"EDIT", ES_AUTOHSCROLL | align, WS_EX_CLIENTEDGE};
}

// The window class and styles of a control, or no class for a kind without
// a window of its own.
WindowKind kindOf(const ControlLayout& control, bool firstRadioOfParent) {
  switch (control.kind) {
    case ControlKind::editBox:
      return editKind(control.edit);
    case ControlKind::groupBox:
      return {L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN | WS_GROUP, 0};
    case ControlKind::label:
      // One line, left-aligned and vertically centred; "&" is no mnemonic.
      return {L"STATIC", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX | WS_GROUP, 0};
    case ControlKind::button:
      return {L"BUTTON", BS_PUSHBUTTON | BS_MULTILINE | WS_GROUP, 0};
    case ControlKind::radioButton:
      // The radio buttons of one parent are one group: the first of them
      // opens it, and every other control is a group of its own.
      return {L"BUTTON",
              BS_AUTORADIOBUTTON | BS_MULTILINE | BS_VCENTER |
                  (firstRadioOfParent ? static_cast<DWORD>(WS_GROUP) : 0u),
              0};
    case ControlKind::fileDialog:
    case ControlKind::mainWindow:
      break;
  }
  return {nullptr, 0, 0};
}

bool isFirstRadio(const WindowLayout& layout, const ControlLayout& control) {
  if (control.kind != ControlKind::radioButton) return false;
  for (const ControlLayout& other : layout.controls) {
    if (other.kind == ControlKind::radioButton && other.parent == control.parent) {
      return &other == &control;
    }
  }
  return false;
}

HWND createControl(Win32MainWindow& window, const ControlLayout& control, int id) {
  const WindowKind kind = kindOf(control, isFirstRadio(window.layout(), control));
  if (kind.className == nullptr) return nullptr;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | kind.style;
  if (control.tabStop && canTakeFocus(control.kind)) style |= WS_TABSTOP;
  if (control.disabled) style |= WS_DISABLED;
  const std::wstring text = wideFromUtf8(control.text);
  return CreateWindowExW(kind.exStyle, kind.className, text.c_str(), style, 0, 0, 0, 0,
                         window.hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

SIZE textExtent(HWND hwnd, std::wstring_view text) {
  SIZE size{};
  const HDC dc = GetDC(hwnd);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return size;
}

void place(Win32MainWindow& window, const Win32Control& built) {
  const ControlLayout& control = *built.layout;
  int left = window.scaled(control.left);
  int top = window.scaled(control.top);
  int width = window.scaled(control.width);
  int height = window.scaled(control.height);
  if (control.kind == ControlKind::label) {
    // A label is not clipped to its place: it grows to its text around the
    // same centre line.
    const SIZE text = textExtent(built.hwnd, wideFromUtf8(control.text));
    const int grown = std::max<int>(height, text.cy);
    top -= (grown - height) / 2;
    height = grown;
    width = std::max<int>(width, text.cx);
  }
  if (control.kind == ControlKind::editBox && !control.edit.multiLine) {
    // At least one line of its font (the height of 吴) and the 3-D edge
    // above and below it.
    const int needed = textExtent(built.hwnd, L"吴").cy + 2 * GetSystemMetrics(SM_CYEDGE);
    height = std::max(height, needed);
  }
  SetWindowPos(built.hwnd, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool buildControls(Win32MainWindow& window) {
  const WindowLayout& layout = window.layout();
  int id = 100;
  for (const ControlLayout& control : layout.controls) {
    HWND hwnd = createControl(window, control, id++);
    if (hwnd == nullptr && control.kind != ControlKind::fileDialog) return false;
    window.addControl({&control, hwnd});
  }
  auto withWindows = window.controls() | std::views::filter([](const Win32Control& c) { return c.hwnd; });
  for (const Win32Control& built : withWindows) {
    const ControlLayout& control = *built.layout;
    const FontChoice font = control.kind == ControlKind::editBox ? control.edit.font : FontChoice{};
    SendMessageW(built.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(window.fontFor(font)), FALSE);
    if (control.kind == ControlKind::editBox) {
      // No limit of its own: 0 asks for the largest the platform has.
      SendMessageW(built.hwnd, EM_LIMITTEXT, 0, 0);
      SendMessageW(built.hwnd, EM_SETSEL, 0, 0);
    }
    if (control.kind == ControlKind::radioButton) {
      SendMessageW(built.hwnd, BM_SETCHECK, control.checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // A group box is a real container: its controls sit in its client area
    // and are shown, hidden and destroyed with it.
    if (!control.parent.empty()) {
      const HWND parent = window.handle(control.parent);
      if (parent == nullptr || SetParent(built.hwnd, parent) == nullptr) return false;
    }
    place(window, built);
  }
  // Earlier in the list lies above: each control goes below those before it.
  for (const Win32Control& built : withWindows) {
    SetWindowPos(built.hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  for (const Win32Control& built : withWindows) {
    if (built.layout->visible) ShowWindow(built.hwnd, SW_SHOWNA);
  }
  return true;
}

}  // namespace

std::unique_ptr<Win32MainWindow> buildWindow(const WindowLayout& layout, HandlerCall call) {
  try {
    auto window = std::make_unique<Win32MainWindow>(layout, call);
    {
      ScopedEventSuspension building(window->dispatcher());
      if (!window->create() || !buildControls(*window)) return nullptr;
    }
    window->attachControlAccess();
    window->dispatcher().dispatchEvent(layout.bindings, ControlEvent::created);
    // Shown in its normal state, which activates it; the focus it gets goes
    // on to the first control of the Tab order.
    ShowWindow(window->hwnd(), SW_SHOWNORMAL);
    SetForegroundWindow(window->hwnd());
    if (GetFocus() == nullptr || GetFocus() == window->hwnd()) {
      if (HWND first = window->firstFocusControl()) SetFocus(first);
    }
    UpdateWindow(window->hwnd());
    return window;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace quenzar
