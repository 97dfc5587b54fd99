#include <windows.h>

#include <string>

#include "cli/interruption.h"
#include "cli/terminal.h"
#include "platform/win32/gbk_text.h"

namespace quenzar::cli {
namespace {

// The console runs the control handler on a thread of its own, while the
// run goes on; the lock keeps it out of the creation and the commit of the
// output file.
CRITICAL_SECTION lock;
NativePath fileToRemove;
volatile LONG progressLineOpen = 0;

constexpr UINT kInterruptedStatus = 130;

// Made before the handler can run: a console takes characters, a file or
// a pipe the terminal's bytes.
std::wstring interruptedText;
std::string interruptedBytes;

BOOL WINAPI onControl(DWORD) {
  EnterCriticalSection(&lock);
  // The file is open with sharing for deletion: it goes with the process.
  if (!fileToRemove.empty()) DeleteFileW(fileToRemove.c_str());
  DWORD written = 0;
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(error, &mode)) {
    // The progress line blanked over the console's width, then the line.
    std::wstring text;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (progressLineOpen != 0 && GetConsoleScreenBufferInfo(error, &info)) {
      text = L"\r" + std::wstring(static_cast<std::size_t>(info.srWindow.Right - info.srWindow.Left), L' ') + L"\r";
    }
    text += interruptedText;
    WriteConsoleW(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  } else {
    WriteFile(error, interruptedBytes.data(), static_cast<DWORD>(interruptedBytes.size()), &written, nullptr);
  }
  // Ends the process from this thread without running the C library's exit
  // code, which could wait for a lock that the run's thread holds.
  TerminateProcess(GetCurrentProcess(), kInterruptedStatus);
  return TRUE;
}

}  // namespace

void installInterruptHandling() {
  const std::string line = std::string("quenzar-cli: ") + kInterruptedMessage + "\n";
  interruptedText = wideFromUtf8(line);
  interruptedBytes = messageBytes(line);
  InitializeCriticalSection(&lock);
  SetConsoleCtrlHandler(onControl, TRUE);
}

InterruptionDeferred::InterruptionDeferred() { EnterCriticalSection(&lock); }
InterruptionDeferred::~InterruptionDeferred() { LeaveCriticalSection(&lock); }

void setFileToRemove(const NativePath& path) { fileToRemove = path; }

void setProgressLineOpen(bool open) { InterlockedExchange(&progressLineOpen, open ? 1 : 0); }

}  // namespace quenzar::cli
