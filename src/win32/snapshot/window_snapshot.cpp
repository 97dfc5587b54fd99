// Draws the main window as the program builds it into a bitmap file, for the
// documentation; with --tools the tool window, its pages showing the
// answers to their initial inputs. Usage: quenzar_snapshot [--tools] OUTPUT.bmp
//
// The picture is the window's client area, as the Linux window's picture
// is; the caption and frame are the desktop's.

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

#include "win32/window_builder.h"
#include "window/main_window_layout.h"
#include "window/tool_window_layout.h"

namespace {

// No handler runs: the picture shows the window as it opens.
void callNothing(const quenzar::EventBinding&) {}

void processPending() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The client area as a 24-bit bottom-up bitmap file.
bool writeClientArea(HWND window, const char* path) {
  RECT client{};
  GetClientRect(window, &client);
  const int width = client.right;
  const int height = client.bottom;
  const int stride = (width * 3 + 3) & ~3;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  const HDC screen = GetDC(window);
  const HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  GdiFlush();
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = file.bfOffBits + static_cast<DWORD>(stride) * height;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof(file));
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(info.bmiHeader));
  out.write(static_cast<const char*>(bits), static_cast<std::streamsize>(stride) * height);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const bool tools = argc == 3 && std::string_view(argv[1]) == "--tools";
  if (argc != 2 && !tools) {
    std::fprintf(stderr, "usage: %s [--tools] OUTPUT.bmp\n", argv[0]);
    return 2;
  }
  const char* output = argv[argc - 1];
  INITCOMMONCONTROLSEX common{};
  common.dwSize = sizeof(common);
  common.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES;
  InitCommonControlsEx(&common);
  auto window = tools ? quenzar::win32::buildWindow(quenzar::toolWindowLayout())
                      : quenzar::win32::buildWindow(quenzar::mainWindowLayout(), callNothing);
  if (!window) return 1;
  // The caret blinks in the focused results box; a picture without it.
  SetFocus(nullptr);
  for (int i = 0; i < 20; ++i) {
    processPending();
    Sleep(25);
  }
  RedrawWindow(window->hwnd(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  processPending();
  if (!writeClientArea(window->hwnd(), output)) {
    std::fprintf(stderr, "cannot write %s\n", output);
    return 1;
  }
  return 0;
}
