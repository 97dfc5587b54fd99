#pragma once
// A fresh main window per test, built from the program's own layout, and
// the fake desktop that records boxes instead of showing them. Input goes
// in as the user's would (input.h).

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "input.h"
#include "support/fake_desktop.h"
#include "support/gbk.h"
#include "support/handler_log.h"
#include "support/utf16.h"
#include "win32/main_window.h"
#include "win32/window_builder.h"
#include "window/main_window_layout.h"

namespace quenzar::testing {
using namespace quenzar::win32;

// The size of a text in the font a control draws with; by default, its own text.
inline SIZE textExtent(HWND control, const std::wstring& text) {
  const HDC dc = GetDC(control);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size;
}
inline SIZE textExtent(HWND control) { return textExtent(control, windowText(control)); }

// The characters of text that the control's font has no glyph for.
inline std::wstring missingGlyphs(HWND control, const std::wstring& text) {
  const HDC dc = GetDC(control);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  std::vector<WORD> glyphs(text.size());
  GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  std::wstring missing;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (glyphs[i] == 0xFFFF) missing += text[i];
  }
  return missing;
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

// GBK bytes of a UTF-16 text, as handlers read a control.
inline std::string gbkFromWideForTest(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::string bytes(static_cast<std::size_t>(WideCharToMultiByte(936, 0, text.data(), size, nullptr, 0, nullptr, nullptr)), '\0');
  WideCharToMultiByte(936, 0, text.data(), size, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
  return bytes;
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
