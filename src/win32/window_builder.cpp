#include "win32/window_builder.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <ranges>

#include "platform/win32/gbk_text.h"
#include "win32/results_box.h"
#include "window/label_place.h"

namespace quenzar::win32 {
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
    case ControlKind::dropDown:
      // A list to choose from, no text of its own; the height given at
      // creation is the dropped list's.
      return {WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP, 0};
    case ControlKind::codeBox:
      // Lines kept whole and scrolled both ways; read-only, so it keeps its
      // white face and Enter is not its to take.
      return {L"EDIT",
              ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL |
                  WS_GROUP,
              WS_EX_CLIENTEDGE};
    case ControlKind::pages:
      return {WC_TABCONTROLW, WS_CLIPCHILDREN | WS_GROUP, 0};
    case ControlKind::page:
      // A plain face that holds the page's controls; its caption is its tab's.
      return {L"STATIC", SS_LEFT | WS_CLIPCHILDREN | WS_GROUP, WS_EX_CONTROLPARENT};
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
  const bool captionElsewhere = control.kind == ControlKind::page || control.kind == ControlKind::dropDown;
  const std::wstring text = captionElsewhere ? std::wstring() : wideFromUtf8(control.text);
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

// The place of a layout row in its parent's client area, scaled for the
// display's density.
RECT laidOut(const Win32MainWindow& window, const ControlLayout& control) {
  const int left = window.scaled(control.left);
  const int top = window.scaled(control.top);
  return {left, top, left + window.scaled(control.width), top + window.scaled(control.height)};
}

// A label grows to its text into free space only (window/label_place.h).
RECT labelPlace(const Win32MainWindow& window, const Win32Control& built) {
  const ControlLayout& control = *built.layout;
  const SIZE text = textExtent(built.hwnd, wideFromUtf8(control.text));
  auto rowOf = [&window](const ControlLayout& c) {
    const RECT r = laidOut(window, c);
    return PixelRect{r.left, r.top, r.right, r.bottom};
  };
  int parentRight = INT_MAX;
  if (const ControlLayout* parent = findControl(window.layout(), control.parent)) {
    // Inside the group's etched frame.
    parentRight = window.scaled(parent->width) - 2 * GetSystemMetrics(SM_CXEDGE);
  }
  const PixelRect p = quenzar::labelPlace(window.layout(), control, text.cx, text.cy, rowOf, parentRight);
  return {p.left, p.top, p.right, p.bottom};
}

// A page fills the display area of its set, below the tabs.
RECT pagePlace(const Win32MainWindow& window, const ControlLayout& page) {
  RECT area{};
  if (const ControlLayout* pages = findControl(window.layout(), page.parent)) {
    area = {0, 0, window.scaled(pages->width), window.scaled(pages->height)};
  }
  TabCtrl_AdjustRect(window.handle(page.parent), FALSE, &area);
  return area;
}

void place(Win32MainWindow& window, const Win32Control& built) {
  // Every control keeps its row; a number box's text is fitted to the box
  // by its font (below), not the box to the text.
  RECT place{};
  switch (built.layout->kind) {
    case ControlKind::label:
      place = labelPlace(window, built);
      break;
    case ControlKind::page:
      place = pagePlace(window, *built.layout);
      break;
    default:
      place = laidOut(window, *built.layout);
      break;
  }
  if (built.layout->kind == ControlKind::dropDown) {
    // The closed list keeps the row's height; the dropped one has room
    // for every item.
    const int field = place.bottom - place.top;
    const int items = static_cast<int>(built.layout->items.size());
    SendMessageW(built.hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(field - 6, 1));
    place.bottom += (items + 1) * field;
  }
  SetWindowPos(built.hwnd, nullptr, place.left, place.top, place.right - place.left,
               place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool sameFont(const FontChoice& a, const FontChoice& b) {
  return a.face == b.face && a.pixelHeight == b.pixelHeight && a.bold == b.bold;
}

// The font of a control. One-line boxes take the largest size of their face
// up to the layout's whose line fits between the 3-D edges of the lowest box
// of that font, so the text fills a box as a 20-pixel Song face fills a
// 20-pixel line, and all boxes of one font show their digits alike.
HFONT fontOf(Win32MainWindow& window, const ControlLayout& control) {
  if (control.kind == ControlKind::codeBox) return window.fontFor(control.edit.font);
  if (control.kind != ControlKind::editBox) return window.fontFor(FontChoice{});
  if (control.edit.multiLine) return window.fontFor(control.edit.font);
  int room = window.scaled(control.height);
  for (const ControlLayout& other : window.layout().controls) {
    if (other.kind == ControlKind::editBox && !other.edit.multiLine &&
        sameFont(other.edit.font, control.edit.font)) {
      room = std::min(room, window.scaled(other.height));
    }
  }
  room -= 2 * GetSystemMetrics(SM_CYEDGE);
  return window.fontFor(control.edit.font, std::max(room, 1));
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
    SendMessageW(built.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(window, control)), FALSE);
    if (control.kind == ControlKind::editBox) {
      // No limit of its own: 0 asks for the largest the platform has.
      SendMessageW(built.hwnd, EM_LIMITTEXT, 0, 0);
      SendMessageW(built.hwnd, EM_SETSEL, 0, 0);
    }
    if (control.kind == ControlKind::radioButton) {
      SendMessageW(built.hwnd, BM_SETCHECK, control.checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    if (control.kind == ControlKind::dropDown) {
      for (const std::string_view item : control.items) {
        SendMessageW(built.hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wideFromUtf8(item).c_str()));
      }
      const auto chosen = std::ranges::find(control.items, control.text);
      SendMessageW(built.hwnd, CB_SETCURSEL, chosen - control.items.begin(), 0);
    }
    if (control.kind == ControlKind::codeBox) SendMessageW(built.hwnd, EM_LIMITTEXT, 0, 0);
    if (control.kind == ControlKind::page) {
      // The tabs in the order of the pages.
      const HWND pages = window.handle(control.parent);
      std::wstring caption = wideFromUtf8(control.text);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = caption.data();
      const int index = TabCtrl_GetItemCount(pages);
      SendMessageW(pages, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
    }
    // A group box is a real container: its controls sit in its client area
    // and are shown, hidden and destroyed with it.
    if (!control.parent.empty()) {
      const HWND parent = window.handle(control.parent);
      if (parent == nullptr || SetParent(built.hwnd, parent) == nullptr) return false;
    }
    place(window, built);
  }
  // The display area of a set of pages is known once its tabs and font are.
  for (const Win32Control& built : withWindows) {
    if (built.layout->kind == ControlKind::page) place(window, built);
  }
  // Earlier in the list lies above: each control goes below those before it.
  for (const Win32Control& built : withWindows) {
    SetWindowPos(built.hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // A page is shown while its tab is the current one: the first at the start.
  for (const Win32Control& built : withWindows) {
    const bool shown = built.layout->kind == ControlKind::page ? window.isCurrentPage(built) : built.layout->visible;
    if (shown) ShowWindow(built.hwnd, SW_SHOWNA);
  }
  return true;
}

}  // namespace

std::unique_ptr<Win32MainWindow> buildWindow(const WindowLayout& layout, HandlerCall call, WindowRole role) {
  try {
    auto window = std::make_unique<Win32MainWindow>(layout, call);
    {
      ScopedEventSuspension building(window->dispatcher());
      if (!window->create() || !buildControls(*window)) return nullptr;
    }
    window->attachControlAccess(role == WindowRole::main);
    window->raiseWindowEvent(ControlEvent::created);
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

}  // namespace quenzar::win32
