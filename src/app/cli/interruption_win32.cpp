#include <windows.h>

#include "app/cli/interruption.h"

namespace quenzar::cli {
namespace {

// The console runs the control handler on a thread of its own, while the
// run goes on; the lock keeps it out of the creation and the commit of the
// output file.
CRITICAL_SECTION lock;
NativePath fileToRemove;
volatile LONG progressLineOpen = 0;

constexpr UINT kInterruptedStatus = 130;

BOOL WINAPI onControl(DWORD) {
  EnterCriticalSection(&lock);
  // The file is open with sharing for deletion: it goes with the process.
  if (!fileToRemove.empty()) DeleteFileW(fileToRemove.c_str());
  if (progressLineOpen != 0) {
    DWORD written = 0;
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(error, &mode)) WriteConsoleW(error, L"\n", 1, &written, nullptr);
  }
  // Ends the process from this thread without running the C library's exit
  // code, which could wait for a lock that the run's thread holds.
  TerminateProcess(GetCurrentProcess(), kInterruptedStatus);
  return TRUE;
}

}  // namespace

void installInterruptHandling() {
  InitializeCriticalSection(&lock);
  SetConsoleCtrlHandler(onControl, TRUE);
}

InterruptionDeferred::InterruptionDeferred() { EnterCriticalSection(&lock); }
InterruptionDeferred::~InterruptionDeferred() { LeaveCriticalSection(&lock); }

void setFileToRemove(const NativePath& path) { fileToRemove = path; }

void setProgressLineOpen(bool open) { InterlockedExchange(&progressLineOpen, open ? 1 : 0); }

}  // namespace quenzar::cli
