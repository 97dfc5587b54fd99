/*
 * SaveProgress notes its start time when built, and the saving code calls update after each piece
 * with the bytes written so far and the total. Nothing happens until kFirstLookMs has passed and
 * the total is nonzero. After that, once looksLikeALongWrite judges the save long, show opens a
 * popup with a label and a progress bar, centred on the active window. Each later update moves the
 * bar and dispatches only waiting paint messages. The destructor closes the popup.
 */
#include "win32/save_progress.h"

#include <commctrl.h>

#include "platform/win32/gbk_text.h"
#include "platform/write_progress.h"

namespace quenzar::win32 {
namespace {

const wchar_t* const kClassName = L"QuenzarSaveProgress";

// The static initializer runs once per process and also sets up the progress bar class. A failed
// registration is remembered too, so every later show gives up at once.
bool registerClass() {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    windowClass.lpszClassName = kClassName;
    INITCOMMONCONTROLSEX common{};
    common.dwSize = sizeof(common);
    common.dwICC = ICC_PROGRESS_CLASS;
    InitCommonControlsEx(&common);
    return RegisterClassExW(&windowClass) != 0;
  }();
  return registered;
}

// Draws whatever waits to be drawn, and nothing else.
void paintWaitingWindows() {
  MSG message{};
  // Only WM_PAINT is removed, so the user's input stays queued. The cap of 256 keeps a window that
  // keeps invalidating itself from holding the save in this loop.
  for (int i = 0; i < 256 && PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) {
    DispatchMessageW(&message);
  }
}

}  // namespace

SaveProgress::SaveProgress() : started_(GetTickCount64()) {}

SaveProgress::~SaveProgress() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void SaveProgress::show() {
  if (!registerClass()) return;
  // With no active window, the popup is centred on the screen instead.
  const HWND owner = GetActiveWindow();
  const int width = 320, height = 110;
  RECT around{};
  if (owner != nullptr) {
    GetWindowRect(owner, &around);
  } else {
    around = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  // Example: an owner spanning x 100..740 gives (100+740-320)/2 = 260, so the popup spans
  // 260..580.
  const int left = (around.left + around.right - width) / 2;
  const int top = (around.top + around.bottom - height) / 2;
  window_ = CreateWindowExW(WS_EX_DLGMODALFRAME, kClassName, wideFromUtf8("保存结果").c_str(),
                            WS_POPUP | WS_CAPTION, left, top, width, height, owner, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  // If creation fails, bar_ stays null, so update only paints.
  if (window_ == nullptr) return;
  const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
  const HWND label = CreateWindowExW(0, L"STATIC", wideFromUtf8("正在保存结果……").c_str(),
                                     WS_CHILD | WS_VISIBLE | SS_LEFT, 16, 12, 280, 16, window_, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
  SendMessageW(label, WM_SETFONT, font, FALSE);
  bar_ = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, 16, 36, 280, 18, window_, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
  SendMessageW(bar_, PBM_SETRANGE32, 0, kProgressSteps);
  // SW_SHOWNOACTIVATE leaves the owner active. UpdateWindow draws the popup now, because no
  // message loop runs during the save.
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
}

void SaveProgress::update(std::uint64_t written, std::uint64_t total) {
  const ULONGLONG elapsed = GetTickCount64() - started_;
  if (elapsed < kFirstLookMs || total == 0) return;
  // shown_ is set before show, so a failed show is not tried again.
  if (!shown_ && looksLikeALongWrite(elapsed, written, total)) {
    shown_ = true;
    show();
  }
  if (bar_ != nullptr) SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(progressStep(written, total)), 0);
  paintWaitingWindows();
}

}  // namespace quenzar::win32
