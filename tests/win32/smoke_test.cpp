// quenzar.exe as the user starts it: a process of its own that opens its
// window with the program's title, and ends with exit code 0 on Esc. With
// --tools (as a shortcut starts it) the window is the tool window alone.
//
// Whatever goes wrong, the program started here ends with this test: it
// runs in a job that ends its processes when the test's handle to it
// closes, and every way out of the test ends it first. A program left
// running would keep the test runner's output pipe open (under wine it
// inherits the Unix descriptors) until the runner's timeout.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const wchar_t kMainTitle[] = L"Quenzar-\u5355\u7247\u673a\u8f85\u52a9\u5de5\u5177";
const wchar_t kToolsTitle[] = L"\u5b9a\u65f6\u5668\u5de5\u5177";  // 定时器工具
constexpr ULONGLONG kWindowDeadlineMs = 90000;
constexpr DWORD kExitDeadlineMs = 30000;

// The started program, ended when this goes out of scope unless it has
// ended by itself.
class StartedProgram {
 public:
  ~StartedProgram() {
    if (process_.hProcess != nullptr) {
      if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 2);
        WaitForSingleObject(process_.hProcess, 10000);
      }
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
    if (job_ != nullptr) CloseHandle(job_);
  }

  bool start(const wchar_t* path, const wchar_t* switches) {
    job_ = CreateJobObjectW(nullptr, nullptr);
    if (job_ != nullptr) {
      JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
      limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
      SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
    }
    std::wstring command = L"\"" + std::wstring(path) + L"\"" + switches;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (!CreateProcessW(path, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        nullptr, &startup, &process_)) {
      return false;
    }
    if (job_ != nullptr) AssignProcessToJobObject(job_, process_.hProcess);
    ResumeThread(process_.hThread);
    return true;
  }

  const PROCESS_INFORMATION& process() const { return process_; }

 private:
  HANDLE job_ = nullptr;
  PROCESS_INFORMATION process_{};
};

struct Search {
  DWORD processId;
  const wchar_t* title;
  HWND found;
};

BOOL CALLBACK findProgramWindow(HWND hwnd, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  wchar_t title[64] = {};
  wchar_t className[64] = {};
  GetWindowTextW(hwnd, title, 64);
  GetClassNameW(hwnd, className, 64);
  if (owner == search->processId && IsWindowVisible(hwnd) && std::wstring(title) == search->title &&
      std::wstring(className) == L"QuenzarMainWindow") {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

int fail(const char* what) {
  std::fprintf(stderr, "smoke: %s\n", what);
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const bool tools = argc == 3 && std::wstring(argv[2]) == L"--tools";
  if (argc != 2 && !tools) return fail("usage: quenzar_smoke <quenzar.exe> [--tools]");
  StartedProgram program;
  if (!program.start(argv[1], tools ? L" --tools" : L"")) return fail("cannot start the program");
  const PROCESS_INFORMATION& started = program.process();
  // Idle only says that the program waited for input once; on a busy
  // machine that may come before its window is up or has the focus. So
  // the window and its focused control are looked for until they are
  // there.
  WaitForInputIdle(started.hProcess, 60000);
  Search search{started.dwProcessId, tools ? kToolsTitle : kMainTitle, nullptr};
  GUITHREADINFO gui{};
  gui.cbSize = sizeof(gui);
  const ULONGLONG deadline = GetTickCount64() + kWindowDeadlineMs;
  for (;;) {
    if (WaitForSingleObject(started.hProcess, 0) == WAIT_OBJECT_0) return fail("the program ended by itself");
    search.found = nullptr;
    EnumWindows(findProgramWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr && GetGUIThreadInfo(started.dwThreadId, &gui) && gui.hwndFocus != nullptr) break;
    if (GetTickCount64() > deadline) {
      return fail(search.found == nullptr ? "no window with the program's title" : "no control has the focus");
    }
    Sleep(50);
  }
  // Esc, as the focused control receives it.
  PostMessageW(gui.hwndFocus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  PostMessageW(gui.hwndFocus, WM_KEYUP, VK_ESCAPE, 0xC0010001);
  if (WaitForSingleObject(started.hProcess, kExitDeadlineMs) != WAIT_OBJECT_0) {
    return fail("Esc did not end the program");
  }
  DWORD code = 1;
  GetExitCodeProcess(started.hProcess, &code);
  if (code != 0) return fail("the program ended with an exit code other than 0");
  std::puts("smoke: window opened with its title, Esc ended it with exit code 0");
  return 0;
}
