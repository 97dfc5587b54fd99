#include <windows.h>

#include <string>

#include "cli/gbk_convert.h"
#include "cli/terminal.h"
#include "platform/win32/wide_text.h"

namespace quenzar::cli {
namespace {

HANDLE handleOf(Stream stream) {
  return GetStdHandle(stream == Stream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

bool isGbkCodePage(UINT codePage) { return codePage == 936 || codePage == 54936; }

}  // namespace

void readTerminalSettings() {}

bool errorIsTerminal() { return isConsole(handleOf(Stream::error)); }
int errorColumns() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(handleOf(Stream::error), &info)) {
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    if (columns > 0) return columns;
  }
  return 80;
}

bool outputIsTerminal() { return isConsole(handleOf(Stream::output)); }
bool outputIsConsole() { return isConsole(handleOf(Stream::output)); }

bool terminalIsGbk() {
  const UINT console = GetConsoleOutputCP();
  return isGbkCodePage(console != 0 ? console : GetACP());
}

std::string argumentText(std::string_view bytes) { return std::string(bytes); }

void writeMessage(Stream stream, std::string_view utf8) {
  const HANDLE handle = handleOf(stream);
  if (isConsole(handle)) {
    const std::wstring wide = wideFromUtf8(utf8);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  writeBytes(stream, messageBytes(utf8));
}

std::string messageBytes(std::string_view utf8) {
  std::string bytes = terminalIsGbk() ? gbkFromUtf8(utf8) : std::string(utf8);
  // Lines for a Windows reader end in CR LF.
  std::string withReturns;
  withReturns.reserve(bytes.size());
  for (const char c : bytes) {
    if (c == '\n') withReturns += '\r';
    withReturns += c;
  }
  return withReturns;
}

bool writeBytes(Stream stream, std::string_view bytes) {
  const HANDLE handle = handleOf(stream);
  while (!bytes.empty()) {
    const DWORD piece = static_cast<DWORD>(bytes.size() < (1u << 30) ? bytes.size() : (1u << 30));
    DWORD wrote = 0;
    if (!WriteFile(handle, bytes.data(), piece, &wrote, nullptr) || wrote == 0) return false;
    bytes.remove_prefix(wrote);
  }
  return true;
}

}  // namespace quenzar::cli
