/*
 * Runs the process on Windows: picks the main or the tool layout from the command line, attaches
 * the desktop, checks the layout, sets up the common controls, builds and shows the window and
 * pumps messages until it closes. A start-up failure shows a fatal-error box and gives -1. The
 * main window's system menu can open the tool window, kept in a pointer that runApplication owns
 * and resets after the shell returns, before the desktop goes.
 */
#include "win32/application.h"

#include <windows.h>
#include <commctrl.h>

#include <shellapi.h>

#include <memory>
#include <string>

#include "platform/win32/gbk_text.h"
#include "win32/main_window.h"
#include "win32/win32_desktop.h"
#include "win32/window_builder.h"
#include "window/main_window_layout.h"
#include "window/tool_window_layout.h"
#include "window/startup.h"

namespace quenzar::win32 {
namespace {

int failStartup(const ShellSetup& setup, std::string_view message) {
  // Events are already over: no window is left that could raise one.
  setup.desktop->showMessageBox(gbkFromWide(wideFromUtf8(fatalErrorText(message))),
                                gbkFromWide(wideFromUtf8(kFatalErrorTitle)), BoxIcon::error);
  return -1;
}

bool askedForTools() {
  int count = 0;
  // Argument 0 is the program itself, so the search starts at 1; a failed split counts as no
  // --tools.
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr) return false;
  bool tools = false;
  for (int i = 1; i < count; ++i) tools = tools || std::wstring_view(arguments[i]) == L"--tools";
  LocalFree(arguments);
  return tools;
}

}  // namespace

void offerToolWindow(Win32MainWindow& main, std::unique_ptr<Win32MainWindow>& tools, HandlerCall call) {
  main.addSystemMenuItem(wideFromUtf8("定时器工具(&T)"), [&tools, call] {
    // An open tool window is restored and brought forward instead of building another.
    if (tools && tools->isOpen()) {
      ShowWindow(tools->hwnd(), SW_SHOWNORMAL);
      SetForegroundWindow(tools->hwnd());
      return;
    }
    // A closed tool window's object is destroyed before the new one is built.
    tools.reset();
    tools = buildWindow(toolWindowLayout(), call, WindowRole::second);
  });
}

bool processNextMessage() {
  MSG message{};
  const BOOL got = GetMessageW(&message, nullptr, 0, 0);
  // GetMessageW gives 0 for WM_QUIT and -1 on failure; either ends the loop.
  if (got == 0 || got == -1) return false;
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

int runShell(const ShellSetup& setup) {
  const DesktopAttachment attachment(setup.desktop);
  if (const std::string_view fatal = prepareStartup(setup.layout); !fatal.empty()) {
    return failStartup(setup, fatal);
  }
  INITCOMMONCONTROLSEX common{};
  common.dwSize = sizeof(common);
  // The tab-control classes are needed for the layout's pages.
  common.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES;
  InitCommonControlsEx(&common);

  std::unique_ptr<Win32MainWindow> window = buildWindow(*setup.layout, setup.call);
  if (!window) return failStartup(setup, kWindowNotCreated);
  if (setup.onShown) setup.onShown(*window);
  // The loop ends when the main window is gone, after the message at hand.
  while (window->isOpen() && processNextMessage()) {
  }
  // Events end before the window is destroyed, so tearing it down reaches no handler.
  window->endEventsForGood();
  window.reset();
  return 0;
}

int runApplication() {
  enterExecutableFolder();
  Win32Desktop desktop;
  ShellSetup setup;
  setup.desktop = &desktop;
  if (askedForTools()) {
    setup.layout = &toolWindowLayout();
    return runShell(setup);
  }
  // Closed with the main window, before it.
  std::unique_ptr<Win32MainWindow> tools;
  setup.layout = &mainWindowLayout();
  setup.onShown = [&tools](Win32MainWindow& main) { offerToolWindow(main, tools); };
  const int result = runShell(setup);
  // The tool window closes after the main window's loop ends.
  tools.reset();
  return result;
}

}  // namespace quenzar::win32
