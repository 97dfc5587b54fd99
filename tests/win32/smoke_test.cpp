// quenzar.exe as the user starts it: a process of its own that opens its
// window with the program's title, and ends with exit code 0 on Esc.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const wchar_t kTitle[] = L"Quenzar-\u5355\u7247\u673a\u8f85\u52a9\u5de5\u5177";

int fail(const char* what) {
  std::fprintf(stderr, "smoke: %s\n", what);
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return fail("usage: quenzar_smoke <quenzar.exe>");
  std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(argv[1], command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return fail("cannot start the program");
  }
  // A program that fails here is ended, so that it does not outlive the
  // test holding the test runner's output.
  auto abandon = [&process](const char* what) {
    TerminateProcess(process.hProcess, 2);
    return fail(what);
  };
  // Idle means the window is built, shown and waiting for input. Under
  // wine the wait can end before the program has made its message queue,
  // so the window is looked for until it is there.
  if (WaitForInputIdle(process.hProcess, 60000) != 0) return abandon("the program never became idle");
  HWND window = nullptr;
  GUITHREADINFO gui{};
  gui.cbSize = sizeof(gui);
  for (int tries = 0; tries < 600; ++tries) {
    window = FindWindowW(L"QuenzarMainWindow", kTitle);
    if (window != nullptr && GetGUIThreadInfo(process.dwThreadId, &gui) && gui.hwndFocus != nullptr) break;
    Sleep(100);
  }
  if (window == nullptr) return abandon("no window with the program's title");
  if (gui.hwndFocus == nullptr) return abandon("no control has the focus");
  // Esc, as the focused control receives it.
  PostMessageW(gui.hwndFocus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  PostMessageW(gui.hwndFocus, WM_KEYUP, VK_ESCAPE, 0xC0010001);
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 2);
    return fail("Esc did not end the program");
  }
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (code != 0) return fail("the program ended with an exit code other than 0");
  std::puts("smoke: window opened with its title, Esc ended it with exit code 0");
  return 0;
}
