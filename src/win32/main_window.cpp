#include "win32/main_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <new>
#include <utility>

#include "platform/win32/gbk_text.h"
#include "win32/results_box.h"
#include "win32/win32_controls.h"
#include "window/keyboard_order.h"

namespace quenzar::win32 {
namespace {

// Posted to the window when a title waits for its hand-over: it arrives as
// soon as the message loop runs again.
constexpr UINT kHandOverTitle = WM_APP + 1;

// The title's pace goes by the tick count, which is read from memory the
// system keeps up to date, at no cost worth counting even once per crystal.
TitlePace::Time now() { return std::chrono::milliseconds(GetTickCount64()); }

constexpr UINT_PTR kSubclassId = 1;
// The system menu's own item: below the system's commands (0xF000 on),
// the low four bits clear as the system asks of its menu's items.
constexpr UINT kSystemMenuItem = 0x0010;
const wchar_t* const kWindowClass = L"QuenzarMainWindow";

std::vector<Win32MainWindow*>& openWindows() {
  static std::vector<Win32MainWindow*> windows;
  return windows;
}

COLORREF toColorRef(Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

bool keyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The kinds that are the real parents of other controls.
bool holdsControls(ControlKind kind) {
  return kind == ControlKind::groupBox || kind == ControlKind::pages || kind == ControlKind::page;
}

bool isOneLineBox(const Win32Control* control) {
  return control != nullptr && control->layout->kind == ControlKind::editBox &&
         !control->layout->edit.multiLine;
}

// A one-line box lays its line out at the top of its client area. Where the
// box is higher than its line, the client area shrinks to the line, in the
// middle of the box: the rows above and below it become part of the frame.
RECT centredLine(HWND box, RECT client) {
  const int line = lineHeightOf(reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
  const int spare = (client.bottom - client.top) - line;
  if (spare > 0) {
    client.top += spare / 2;
    client.bottom = client.top + line;
  }
  return client;
}

bool registerWindowClass(HINSTANCE instance, WNDPROC proc) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(instance, kWindowClass, &existing)) return true;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  // The executable's own icon (resource 1), large and small; the system's
  // default where the program carries none.
  windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                    GetSystemMetrics(SM_CXICON),
                                                    GetSystemMetrics(SM_CYICON), 0));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), 0));
  if (windowClass.hIcon == nullptr) windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  return RegisterClassExW(&windowClass) != 0;
}

void paintAroundLine(HWND box, Rgb colour) {
  RECT window{};
  GetWindowRect(box, &window);
  RECT client{};
  GetClientRect(box, &client);
  MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const int edge = GetSystemMetrics(SM_CXEDGE);
  const int left = edge;
  const int right = (window.right - window.left) - edge;
  const RECT above{left, GetSystemMetrics(SM_CYEDGE), right, client.top - window.top};
  const RECT below{left, client.bottom - window.top, right, (window.bottom - window.top) - GetSystemMetrics(SM_CYEDGE)};
  const HDC dc = GetWindowDC(box);
  const HBRUSH brush = CreateSolidBrush(toColorRef(colour));
  if (above.bottom > above.top) FillRect(dc, &above, brush);
  if (below.bottom > below.top) FillRect(dc, &below, brush);
  DeleteObject(brush);
  ReleaseDC(box, dc);
}

}  // namespace

void handOverPendingTitles() {
  for (Win32MainWindow* window : openWindows()) window->handOverPendingTitle();
}

Win32MainWindow::Win32MainWindow(const WindowLayout& layout, HandlerCall call)
    : layout_(layout), dispatcher_(call), tabOrder_(tabOrderList(layout)) {
  openWindows().push_back(this);
}

Win32MainWindow::~Win32MainWindow() {
  // Tearing the windows down must not reach a handler.
  endEventsForGood();
  if (controlAccess_ && attached_) attachControls(nullptr);
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  for (const MadeFont& made : fonts_) DeleteObject(made.font);
  for (HBRUSH brush : brushes_) DeleteObject(brush);
  std::erase(openWindows(), this);
}

bool Win32MainWindow::create() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!registerWindowClass(instance, windowProc)) return false;
  {
    // The layout is in pixels at 96 dots per inch; on a denser display
    // everything grows by the display's factor and is drawn sharp.
    const HDC screen = GetDC(nullptr);
    dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (dpi_ <= 0) dpi_ = USER_DEFAULT_SCREEN_DPI;
  }
  const int width = scaled(layout_.outerWidth);
  const int height = scaled(layout_.outerHeight);
  // Centred on the primary screen by the outer size, each half truncated.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  title_ = wideFromUtf8(layout_.title);
  // Fixed single frame with caption, system menu and close button; no
  // minimise or maximise box. WS_CAPTION brings the thin border.
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  hwnd_ = CreateWindowExW(WS_EX_APPWINDOW, kWindowClass, title_.c_str(), style, left, top, width,
                          height, nullptr, nullptr, instance, this);
  titlePace_.handedOver(now());  // the window was made with its title
  return hwnd_ != nullptr;
}

int Win32MainWindow::scaled(int pixels) const { return MulDiv(pixels, dpi_, USER_DEFAULT_SCREEN_DPI); }

HFONT Win32MainWindow::fontFor(const FontChoice& choice, int room) {
  FontRequest request;
  if (choice.face.empty()) {
    if (!guiFaceChosen_) {
      guiFace_ = chineseGuiFace();
      guiFaceChosen_ = true;
    }
    request = {guiFace_, scaled(kGuiFontPixels), false};
  } else {
    request = {wideFromUtf8(choice.face), scaled(choice.pixelHeight), choice.bold};
  }
  if (room > 0) request.pixelHeight = fittingPixelHeight(request, room);
  for (const MadeFont& made : fonts_) {
    if (made.request == request) return made.font;
  }
  const HFONT created = createChineseFont(request);
  if (created == nullptr) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  fonts_.push_back({request, created});
  return created;
}

void Win32MainWindow::addControl(const Win32Control& control) {
  controls_.push_back(control);
  if (control.hwnd != nullptr) {
    SetWindowSubclass(control.hwnd, controlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  }
}

const Win32Control* Win32MainWindow::control(std::string_view name) const {
  for (const Win32Control& c : controls_) {
    if (c.layout->name == name) return &c;
  }
  return nullptr;
}

const Win32Control* Win32MainWindow::control(HWND hwnd) const {
  if (hwnd == nullptr) return nullptr;
  for (const Win32Control& c : controls_) {
    if (c.hwnd == hwnd) return &c;
  }
  return nullptr;
}

HWND Win32MainWindow::handle(std::string_view name) const {
  const Win32Control* found = control(name);
  return found == nullptr ? nullptr : found->hwnd;
}

HWND Win32MainWindow::firstFocusControl() const {
  return tabOrder_.empty() ? nullptr : handle(tabOrder_.front()->name);
}

void Win32MainWindow::endEventsForGood() {
  if (dispatcher_.eventsSuspended() == 0) dispatcher_.suspendEvents();
}

void Win32MainWindow::attachControlAccess(bool attached) {
  controlAccess_ = std::make_unique<Win32Controls>(*this);
  attached_ = attached;
  if (attached) attachControls(controlAccess_.get());
}

void Win32MainWindow::raise(const Win32Control& control, ControlEvent event) {
  const ControlsInScope scope(controlAccess_.get());
  dispatcher_.dispatchEvent(control.layout->bindings, event);
}

void Win32MainWindow::raiseWindowEvent(ControlEvent event) {
  const ControlsInScope scope(controlAccess_.get());
  dispatcher_.dispatchEvent(layout_.bindings, event);
}

void Win32MainWindow::addSystemMenuItem(const std::wstring& text, std::function<void()> chosen) {
  const HMENU menu = GetSystemMenu(hwnd_, FALSE);
  if (menu == nullptr) return;
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, kSystemMenuItem, text.c_str());
  systemMenuChosen_ = std::move(chosen);
}

bool Win32MainWindow::isCurrentPage(const Win32Control& page) const {
  const HWND pages = handle(page.layout->parent);
  int index = 0;
  for (const Win32Control& c : controls_) {
    if (c.layout->kind != ControlKind::page || c.layout->parent != page.layout->parent) continue;
    if (c.hwnd == page.hwnd) return index == TabCtrl_GetCurSel(pages);
    ++index;
  }
  return false;
}

void Win32MainWindow::showPage(HWND pages, int index) {
  const Win32Control* set = control(pages);
  if (set == nullptr) return;
  TabCtrl_SetCurSel(pages, index);
  // Hidden first, so the focus never rests in a page that goes.
  for (const Win32Control& c : controls_) {
    if (c.layout->kind == ControlKind::page && c.layout->parent == set->layout->name && !isCurrentPage(c)) {
      ShowWindow(c.hwnd, SW_HIDE);
    }
  }
  for (const Win32Control& c : controls_) {
    if (c.layout->kind == ControlKind::page && c.layout->parent == set->layout->name && isCurrentPage(c)) {
      ShowWindow(c.hwnd, SW_SHOWNA);
    }
  }
}

// A title that the pace holds back waits for the message loop; the last one
// set always arrives.
void Win32MainWindow::setTitle(std::wstring title) {
  title_ = std::move(title);
  if (titlePace_.isDue(now())) {
    handOverTitle();
    return;
  }
  if (!titlePending_ && hwnd_ != nullptr) PostMessageW(hwnd_, kHandOverTitle, 0, 0);
  titlePending_ = true;
}

void Win32MainWindow::handOverTitle() {
  titlePending_ = false;
  titlePace_.handedOver(now());
  if (hwnd_ != nullptr) SetWindowTextW(hwnd_, title_.c_str());
}

void Win32MainWindow::writeText(HWND box, const std::wstring& text) {
  const Win32Control* target = control(box);
  if (target == nullptr) return;
  if (pendingBox_ == box) {
    // The new text replaces all of it, what waits to be inserted too.
    pendingBox_ = nullptr;
    pending_.clear();
  }
  insertPending();
  writing_ = true;
  SetWindowTextW(box, text.c_str());
  SendMessageW(box, EM_SETSEL, 0, 0);  // caret at the start, nothing selected
  writing_ = false;
  raise(*target, ControlEvent::textChanged);
}

void Win32MainWindow::chooseItem(HWND list, const std::wstring& item) {
  const Win32Control* target = control(list);
  if (target == nullptr) return;
  const LRESULT index = SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(item.c_str()));
  if (index != CB_ERR) SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  raise(*target, ControlEvent::textChanged);
}

// A run appends its lines one call each while it holds the thread, so
// nothing is drawn and nobody types until it returns. Inserting each line
// into the edit control on its own makes the control wrap and lay out its
// text again every time, which costs a run of thousands of lines minutes.
// So the lines wait and go into the box in one insertion as soon as the box
// is looked at again: read through control access, written, sent any
// message (its first paint included). The completion box of a run thus
// opens at once, and the results box fills while it is open.
bool Win32MainWindow::appendToEnd(HWND box, std::wstring_view text) {
  const Win32Control* target = control(box);
  if (target == nullptr) return true;
  if (pendingBox_ != nullptr && pendingBox_ != box) insertPending();
  // Growing the waiting text either happens whole or throws before
  // anything changed.
  pending_.append(text);
  pendingBox_ = box;
  raise(*target, ControlEvent::textChanged);
  return true;
}

bool Win32MainWindow::appendGbk(HWND box, std::string_view gbk) {
  ResultsBox* results = ResultsBox::of(box);
  if (results == nullptr) return appendToEnd(box, wideFromGbk(gbk));
  const Win32Control* target = control(box);
  if (target == nullptr) return true;
  results->append(gbk);
  raise(*target, ControlEvent::textChanged);
  return true;
}

// The waiting text at the very end of the box, whatever the user selected,
// scrolled into view and not undoable: EM_REPLACESEL with FALSE empties
// the box's undo buffer.
void Win32MainWindow::insertPending() {
  if (pendingBox_ == nullptr || inserting_) return;
  const HWND box = std::exchange(pendingBox_, nullptr);
  const std::wstring text = std::move(pending_);
  pending_.clear();
  inserting_ = true;
  writing_ = true;
  const LRESULT end = GetWindowTextLengthW(box);
  SendMessageW(box, EM_SETSEL, end, end);
  SendMessageW(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageW(box, EM_SCROLLCARET, 0, 0);
  writing_ = false;
  inserting_ = false;
}

void Win32MainWindow::handOverPendingTitle() {
  if (titlePending_) handOverTitle();
}

// Controls on a page not shown are passed over.
void Win32MainWindow::moveFocus(HWND from, bool forward) {
  const Win32Control* current = control(from);
  std::string_view name = current == nullptr ? std::string_view() : current->layout->name;
  for (std::size_t step = 0; step < tabOrder_.size(); ++step) {
    const ControlLayout* next = nextInTabOrder(tabOrder_, name, forward);
    if (next == nullptr) return;
    const HWND target = handle(next->name);
    if (IsWindowVisible(target)) {
      SetFocus(target);
      return;
    }
    name = next->name;
  }
}

// Ctrl+Tab and Ctrl+Shift+Tab: the next or the previous page of the first
// set of pages, round; the focus goes to the new page's first control.
bool Win32MainWindow::turnPage(bool forward) {
  for (const Win32Control& c : controls_) {
    if (c.layout->kind != ControlKind::pages) continue;
    const int count = TabCtrl_GetItemCount(c.hwnd);
    if (count <= 0) return false;
    showPage(c.hwnd, (TabCtrl_GetCurSel(c.hwnd) + (forward ? 1 : count - 1)) % count);
    moveFocus(nullptr, true);
    return true;
  }
  return false;
}

bool Win32MainWindow::handleNavigationKey(HWND focused, WPARAM key) {
  const Win32Control* current = control(focused);
  switch (key) {
    case VK_TAB:
      if (keyHeld(VK_MENU)) return false;
      if (keyHeld(VK_CONTROL)) return turnPage(!keyHeld(VK_SHIFT));
      moveFocus(focused, !keyHeld(VK_SHIFT));
      return true;
    case VK_ESCAPE:
      if (!layout_.escCloses) return false;
      // Closed once the key's own message is done with the control.
      PostMessageW(hwnd_, WM_CLOSE, 0, 0);
      return true;
    case VK_RETURN:
      // Only a multi-line box that can be edited claims Enter; with no
      // default button, Enter does nothing anywhere else, or moves on from
      // a one-line box or a list where the layout says so.
      if (current != nullptr && current->layout->kind == ControlKind::editBox && current->layout->edit.multiLine) {
        return false;
      }
      if (layout_.enterMovesOn && current != nullptr &&
          (current->layout->kind == ControlKind::editBox || current->layout->kind == ControlKind::dropDown)) {
        moveFocus(focused, true);
      }
      return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      if (current == nullptr || current->layout->kind != ControlKind::radioButton) return false;
      const bool forward = key == VK_RIGHT || key == VK_DOWN;
      const ControlLayout* next = nextRadioButton(tabOrder_, current->layout->name, forward);
      if (next == nullptr) return false;
      const Win32Control* reached = control(next->name);
      SetFocus(reached->hwnd);
      // Checks the one reached and unchecks its siblings of the same parent.
      for (const Win32Control& c : controls_) {
        if (c.layout->kind == ControlKind::radioButton && c.layout->parent == next->parent) {
          SendMessageW(c.hwnd, BM_SETCHECK, c.hwnd == reached->hwnd ? BST_CHECKED : BST_UNCHECKED, 0);
        }
      }
      raise(*reached, ControlEvent::clicked);
      return true;
    }
    default:
      return false;
  }
}

bool Win32MainWindow::acceptsTyped(const Win32Control& box, WPARAM character) const {
  const std::string_view allowed = box.layout->edit.typedCharacters;
  if (character < 0x20 || allowed.empty()) return true;
  // The allowed set is ASCII, so a UTF-16 unit above 0x7F is never in it.
  return character < 0x80 && allowed.find(static_cast<char>(character)) != std::string_view::npos;
}

void Win32MainWindow::onCommand(HWND from, WORD code) {
  const Win32Control* source = control(from);
  if (source == nullptr) return;
  switch (source->layout->kind) {
    case ControlKind::button:
    case ControlKind::radioButton:
      if (code == BN_CLICKED) raise(*source, ControlEvent::clicked);
      break;
    case ControlKind::editBox:
      if (code == EN_CHANGE && !writing_) raise(*source, ControlEvent::textChanged);
      break;
    case ControlKind::dropDown:
      if (code == CBN_SELCHANGE && !writing_) raise(*source, ControlEvent::textChanged);
      break;
    default:
      break;
  }
}

LRESULT Win32MainWindow::colours(HWND from, HDC dc) {
  const Win32Control* source = control(from);
  if (source != nullptr &&
      (source->layout->kind == ControlKind::editBox || source->layout->kind == ControlKind::codeBox)) {
    const EditBoxSettings& edit = source->layout->edit;
    SetTextColor(dc, toColorRef(edit.textColour));
    SetBkColor(dc, toColorRef(edit.backColour));
    const COLORREF back = toColorRef(edit.backColour);
    for (HBRUSH brush : brushes_) {
      LOGBRUSH info{};
      if (GetObjectW(brush, sizeof(info), &info) == sizeof(info) && info.lbColor == back) {
        return reinterpret_cast<LRESULT>(brush);
      }
    }
    HBRUSH brush = CreateSolidBrush(back);
    brushes_.push_back(brush);
    return reinterpret_cast<LRESULT>(brush);
  }
  if (source != nullptr && source->layout->kind == ControlKind::dropDown) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  }
  // Labels, radio buttons and group box titles: black on the 3-D face.
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, GetSysColor(COLOR_3DFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE));
}

LRESULT CALLBACK Win32MainWindow::windowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Win32MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->hwnd_ = hwnd;
  }
  auto* self = reinterpret_cast<Win32MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(hwnd, message, w, l);
  return self->handle(message, w, l);
}

LRESULT Win32MainWindow::handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND:
      onCommand(reinterpret_cast<HWND>(l), HIWORD(w));
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return colours(reinterpret_cast<HWND>(l), reinterpret_cast<HDC>(w));
    case WM_ACTIVATE:
      if (LOWORD(w) == WA_INACTIVE) {
        const HWND focused = GetFocus();
        if (control(focused) != nullptr) lastFocus_ = focused;
      }
      break;
    case WM_SETFOCUS: {
      // Back to the control that had the focus when the window was last
      // deactivated; the first time, the first control of the Tab order.
      HWND target = control(lastFocus_) != nullptr ? lastFocus_ : firstFocusControl();
      if (target != nullptr) SetFocus(target);
      return 0;
    }
    case WM_KEYDOWN:
      if (handleNavigationKey(GetFocus(), w)) return 0;
      break;
    case WM_NOTIFY: {
      const auto* note = reinterpret_cast<const NMHDR*>(l);
      const Win32Control* from = control(note->hwndFrom);
      if (from != nullptr && from->layout->kind == ControlKind::pages && note->code == TCN_SELCHANGE) {
        showPage(note->hwndFrom, TabCtrl_GetCurSel(note->hwndFrom));
      }
      return 0;
    }
    case WM_SYSCOMMAND:
      if ((w & 0xFFF0) == kSystemMenuItem && systemMenuChosen_) {
        systemMenuChosen_();
        return 0;
      }
      break;
    case kHandOverTitle:
      if (titlePending_) handOverTitle();
      return 0;
    case WM_CLOSE:
      // No handler is bound to closing, so nothing can refuse it.
      DestroyWindow(hwnd_);
      return 0;
    case WM_DESTROY:
      endEventsForGood();
      break;
    case WM_NCDESTROY: {
      const HWND gone = hwnd_;
      SetWindowLongPtrW(gone, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      return DefWindowProcW(gone, message, w, l);
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, w, l);
}

LRESULT CALLBACK Win32MainWindow::controlProc(HWND hwnd, UINT message, WPARAM w, LPARAM l,
                                              UINT_PTR, DWORD_PTR self) {
  return reinterpret_cast<Win32MainWindow*>(self)->handleControl(hwnd, message, w, l);
}

LRESULT Win32MainWindow::handleControl(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  // Whatever reaches the box (drawing, input, a question about its text)
  // finds what was appended already in it.
  if (hwnd == pendingBox_) insertPending();
  const Win32Control* source = control(hwnd);
  // An open list keeps its keys: Enter and Esc close it, the arrows choose.
  const bool listOpen = source != nullptr && source->layout->kind == ControlKind::dropDown &&
                        SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
  switch (message) {
    case WM_KEYDOWN:
      if (!listOpen && handleNavigationKey(hwnd, w)) return 0;
      break;
    case WM_CHAR:
      // The characters of the keys handled above never reach a box.
      if (listOpen) break;
      if (w == L'\t' || w == 0x1B) return 0;
      if (w == L'\r' && (source == nullptr || source->layout->kind != ControlKind::editBox ||
                         !source->layout->edit.multiLine)) {
        return 0;
      }
      // Typing into a numeric box: only its allowed characters; the rest
      // is dropped without a sound. Pasting does not come this way.
      if (source != nullptr && source->layout->kind == ControlKind::editBox &&
          !acceptsTyped(*source, w)) {
        return 0;
      }
      break;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // A group box holds its controls as a real parent; what they tell
      // their parent is the main window's to answer.
      if (source != nullptr && holdsControls(source->layout->kind) && hwnd_ != nullptr) {
        return SendMessageW(hwnd_, message, w, l);
      }
      break;
    case WM_ERASEBKGND:
      // A group box draws only its frame and title; as the parent of its
      // controls it must also paint the face colour between them.
      if (source != nullptr && (source->layout->kind == ControlKind::groupBox || source->layout->kind == ControlKind::page)) {
        RECT client{};
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(w), &client, GetSysColorBrush(COLOR_3DFACE));
        return 1;
      }
      break;
    case WM_NCCALCSIZE:
      if (isOneLineBox(source)) {
        const LRESULT result = DefSubclassProc(hwnd, message, w, l);
        RECT& client = w ? reinterpret_cast<NCCALCSIZE_PARAMS*>(l)->rgrc[0] : *reinterpret_cast<RECT*>(l);
        client = centredLine(hwnd, client);
        return result;
      }
      break;
    case WM_NCHITTEST:
      if (isOneLineBox(source)) {
        // The rows above and below the line are the box's own to click in.
        const LRESULT hit = DefSubclassProc(hwnd, message, w, l);
        RECT inside{};
        GetWindowRect(hwnd, &inside);
        InflateRect(&inside, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
        const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        return hit != HTCLIENT && PtInRect(&inside, at) ? HTCLIENT : hit;
      }
      break;
    case WM_NCPAINT:
      if (isOneLineBox(source)) {
        // The 3-D edge as the box draws it, then its background colour
        // above and below the line.
        DefSubclassProc(hwnd, message, w, l);
        paintAroundLine(hwnd, source->layout->edit.backColour);
        return 0;
      }
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, controlProc, kSubclassId);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, w, l);
}

}  // namespace quenzar::win32
