// Every text of the window drawn with its Chinese glyphs, on a Windows of
// any language. The font each control draws with must have a glyph for
// every character of its text; and on a desktop of another language each
// control must look pixel for pixel as it does on a Chinese desktop, where
// the same test ran before and kept its drawings
// (QUENZAR_RENDERINGS_ROLE "write" there, "compare" here, both in the
// folder QUENZAR_RENDERINGS).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "window_fixture.h"

namespace quenzar::testing {
namespace {

class ReadableText : public WindowTest {};

bool hasText(const ControlLayout& control) {
  return control.kind != ControlKind::fileDialog && !control.text.empty();
}

// The control as the screen shows it: its size, then its pixels, 32 bits
// each, top row first.
std::string drawing(HWND control) {
  RedrawWindow(control, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  processPending();
  RECT client{};
  GetClientRect(control, &client);
  const int width = client.right;
  const int height = client.bottom;
  const HDC screen = GetDC(control);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  GdiFlush();
  std::string pixels = std::to_string(width) + "x" + std::to_string(height) + "\n";
  pixels.append(static_cast<const char*>(bits), static_cast<std::size_t>(width) * height * 4);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(control, screen);
  return pixels;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

TEST_F(ReadableText, EveryControlDrawsItsChineseTextAsAChineseDesktopDoes) {
  const std::string role = environment("QUENZAR_RENDERINGS_ROLE");
  const std::filesystem::path folder = environment("QUENZAR_RENDERINGS");
  if (role == "write") {
    ASSERT_EQ(936u, GetACP()) << "the drawings to compare with come from a Chinese desktop";
    std::filesystem::create_directories(folder);
  }
  if (role == "compare") {
    ASSERT_NE(936u, GetACP()) << "this comparison is for a desktop of another language";
  }
  // Nothing has the focus, so no caret or focus frame is in any drawing.
  SetFocus(nullptr);
  processPending();
  int index = 0;
  for (const ControlLayout& entry : mainWindowLayout().controls) {
    const std::filesystem::path file = folder / ("control-" + std::to_string(index++) + ".bgra");
    if (!hasText(entry)) continue;
    SCOPED_TRACE(std::string(entry.name));
    HWND hwnd = control(entry.name);
    EXPECT_EQ(L"", missingGlyphs(hwnd, windowText(hwnd)));
    const std::string drawn = drawing(hwnd);
    if (role == "write") {
      std::ofstream(file, std::ios::binary) << drawn;
    } else if (role == "compare") {
      std::ifstream stored(file, std::ios::binary);
      ASSERT_TRUE(stored) << file.string();
      const std::string chinese((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
      EXPECT_TRUE(chinese == drawn) << "drawn otherwise than on the Chinese desktop";
    }
  }
}

}  // namespace
}  // namespace quenzar::testing
