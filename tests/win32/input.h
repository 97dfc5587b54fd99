#pragma once
// The user's input for the Windows tests and benchmarks: keys and clicks
// through SendInput into the thread's queue, and the queue worked off as
// the program's message loop does it.

#include <windows.h>

#include <string>
#include <vector>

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

// One key pressed and released, with Shift or Ctrl held if asked; queued
// only.
inline void sendKey(WORD key, WORD modifier = 0) {
  std::vector<INPUT> inputs;
  if (modifier != 0) inputs.push_back(keyInput(modifier, false));
  inputs.push_back(keyInput(key, false));
  inputs.push_back(keyInput(key, true));
  if (modifier != 0) inputs.push_back(keyInput(modifier, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A left click at a point of a window's client area; queued only.
inline void sendClick(HWND hwnd, POINT at) {
  ClientToScreen(hwnd, &at);
  INPUT inputs[3] = {};
  for (INPUT& input : inputs) input.type = INPUT_MOUSE;
  inputs[0].mi.dx = at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  inputs[0].mi.dy = at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(3, inputs, sizeof(INPUT));
}

// One key, then worked off.
inline void pressKey(WORD key, WORD modifier = 0) {
  sendKey(key, modifier);
  processPending();
}

// A click, then worked off.
inline void clickAt(HWND hwnd, POINT at) {
  sendClick(hwnd, at);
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

}  // namespace quenzar::testing
