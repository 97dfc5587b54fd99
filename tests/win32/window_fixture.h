#pragma once
// A fresh main window per test, built from the program's own layout, and
// the fake desktop that records boxes instead of showing them. Input goes
// in as the user's would: keys through SendInput into the thread's queue,
// then the queue is worked off as the program's message loop does it.

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/win32/main_window.h"
#include "app/win32/window_builder.h"
#include "app/main_window_layout.h"
#include "support/fake_desktop.h"
#include "support/handler_log.h"
#include "support/gbk.h"
#include "support/utf16.h"

namespace quenzar::testing {

// Works off everything waiting in the thread's queue, without waiting.
inline void processPending() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

inline INPUT keyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// One key pressed and released, with Shift or Ctrl held if asked.
inline void pressKey(WORD key, WORD modifier = 0) {
  std::vector<INPUT> inputs;
  if (modifier != 0) inputs.push_back(keyInput(modifier, false));
  inputs.push_back(keyInput(key, false));
  inputs.push_back(keyInput(key, true));
  if (modifier != 0) inputs.push_back(keyInput(modifier, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  processPending();
}

// Characters typed one by one, whatever the keyboard layout (as an input
// method delivers them).
inline void typeText(std::wstring_view text) {
  for (wchar_t c : text) {
    INPUT inputs[2] = {};
    for (int i = 0; i < 2; ++i) {
      inputs[i].type = INPUT_KEYBOARD;
      inputs[i].ki.wScan = c;
      inputs[i].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0);
    }
    SendInput(2, inputs, sizeof(INPUT));
    processPending();
  }
}

inline std::wstring windowText(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

inline std::wstring wide(std::string_view utf8) {
  const std::u16string text = utf16(utf8);
  return {text.begin(), text.end()};
}

// The UTF-16 form of GBK bytes, as the box holds them.
inline std::wstring wideFromGbkForTest(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  std::wstring text(static_cast<std::size_t>(MultiByteToWideChar(936, 0, bytes.data(), size, nullptr, 0)), L'\0');
  MultiByteToWideChar(936, 0, bytes.data(), size, text.data(), static_cast<int>(text.size()));
  return text;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    handlerLog().clear();
    window = buildWindow(mainWindowLayout(), call);
    ASSERT_NE(window, nullptr);
    processPending();
    handlerLog().clear();
  }
  void TearDown() override {
    window.reset();
    processPending();
  }

  HWND control(std::string_view name) const {
    HWND found = window->handle(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  std::string focusedName() const {
    const Win32Control* focused = window->control(GetFocus());
    return focused == nullptr ? "(none)" : std::string(focused->layout->name);
  }
  void focus(std::string_view name) {
    SetFocus(control(name));
    processPending();
  }
  void click(std::string_view button) {
    SendMessageW(control(button), BM_CLICK, 0, 0);
    processPending();
  }

  HandlerCall call = recordHandler;
  FakeDesktop desktop;
  std::unique_ptr<Win32MainWindow> window;
};

// The same window with the program's own handlers.
class RunWindowTest : public WindowTest {
 protected:
  RunWindowTest() { call = callBoundHandler; }
};

}  // namespace quenzar::testing
