#pragma once
// The life of the process on Windows: start-up, the message loop, shut-down.

#include <functional>
#include <memory>

#include "seam/desktop.h"
#include "window/event_dispatch.h"
#include "window/window_layout.h"

namespace quenzar::win32 {

class Win32MainWindow;

struct ShellSetup {
  const WindowLayout* layout = nullptr;  // nullptr: the layout cannot be read
  HandlerCall call = callBoundHandler;   // how bound handlers are called
  Desktop* desktop = nullptr;            // attached for the handlers and fatal errors
  // Called once the window is on screen, before the message loop runs.
  std::function<void(Win32MainWindow&)> onShown;
};

// Start-up from reading the layout on: attach the desktop, check the layout,
// set the floating-point state, build and show the window, run the message
// loop until the window closes. Gives 0 then, or -1 after a fatal start-up
// error, which the desktop has shown (and the user closed) by then.
int runShell(const ShellSetup& setup);

// The whole process: the working directory becomes the executable's folder,
// then runShell with the program's own window, handlers and desktop. The
// main window's system menu opens the tool window; with --tools on the
// command line the tool window is the program's only window.
int runApplication();

// The item of the main window's system menu that opens the tool window
// (one at a time: again, it comes to the front), which lives in tools.
void offerToolWindow(Win32MainWindow& main, std::unique_ptr<Win32MainWindow>& tools,
                     HandlerCall call = callBoundHandler);

// Takes one message from the thread's queue, waiting for it, and hands it
// to its window; false when the queue says the thread is to end.
bool processNextMessage();

}  // namespace quenzar::win32
