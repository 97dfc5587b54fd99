/*
 * Implements the terminal interface with the Windows API. A standard handle counts as a console
 * when GetConsoleMode succeeds on it. Messages to a console go as UTF-16 through WriteConsoleW;
 * anything else goes as bytes through WriteFile, in GBK or UTF-8 with CR LF line ends. The code
 * page is asked of the system on each call rather than stored, so readTerminalSettings has nothing
 * to do. writeFailureReason reads GetLastError, so it must come right after the failing
 * writeBytes, before another system call replaces the last error.
 */
#include <windows.h>

#include <string>

#include "cli/gbk_text.h"
#include "cli/terminal.h"
#include "platform/win32/gbk_text.h"

namespace quenzar::cli {
namespace {

HANDLE handleOf(Stream stream) {
  return GetStdHandle(stream == Stream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  // A missing standard handle (null or INVALID_HANDLE_VALUE) is not a console; GetConsoleMode also
  // fails on files and pipes.
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// 936 is the GBK code page and 54936 the GB18030 one.
bool isGbkCodePage(UINT codePage) { return codePage == 936 || codePage == 54936; }

// Why a write to standard output or error took no more, in the user's
// language.
std::string reasonOf(DWORD error) {
  switch (error) {
    case ERROR_INVALID_HANDLE: return "没有打开，或者不能写入";
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return "读取输出的程序已经结束";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "磁盘空间不够";
    case ERROR_ACCESS_DENIED: return "没有权限";
    // Errors without their own text keep their number, e.g. 87 gives "未知的系统错误（错误号 87）".
    default: return "未知的系统错误（错误号 " + std::to_string(error) + "）";
  }
}

}  // namespace

void readTerminalSettings() {}

bool errorIsTerminal() { return isConsole(handleOf(Stream::error)); }
int errorColumns() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(handleOf(Stream::error), &info)) {
    // srWindow is the visible part of the buffer with inclusive edges, so Left 0 and Right 119
    // give 120 columns.
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    if (columns > 0) return columns;
  }
  return 80;
}

bool outputIsTerminal() { return isConsole(handleOf(Stream::output)); }
bool outputIsConsole() { return isConsole(handleOf(Stream::output)); }

bool terminalIsGbk() {
  const UINT console = GetConsoleOutputCP();
  // GetConsoleOutputCP gives 0 when the process has no console; then the system's ANSI code page
  // decides.
  return isGbkCodePage(console != 0 ? console : GetACP());
}

std::string argumentText(std::string_view bytes) { return std::string(bytes); }

void writeMessage(Stream stream, std::string_view utf8) {
  const HANDLE handle = handleOf(stream);
  // A console takes characters, so messageBytes and its CR LF step are not used on this path.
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
    // Each LF gets a CR in front, so "a\nb" becomes the four bytes a CR LF b.
    if (c == '\n') withReturns += '\r';
    withReturns += c;
  }
  return withReturns;
}

bool writeBytes(Stream stream, std::string_view bytes) {
  const HANDLE handle = handleOf(stream);
  while (!bytes.empty()) {
    // Pieces are at most 2^30 bytes, so the size always fits a DWORD. A write that reports 0 bytes
    // counts as a failure, so the loop cannot spin forever.
    const DWORD piece = static_cast<DWORD>(bytes.size() < (1u << 30) ? bytes.size() : (1u << 30));
    DWORD wrote = 0;
    if (!WriteFile(handle, bytes.data(), piece, &wrote, nullptr) || wrote == 0) return false;
    bytes.remove_prefix(wrote);
  }
  return true;
}

std::string writeFailureReason() { return reasonOf(GetLastError()); }

}  // namespace quenzar::cli
