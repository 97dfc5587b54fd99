#pragma once
// Turns a window layout into the real window on the Windows API.

#include <memory>

#include "win32/main_window.h"
#include "window/event_dispatch.h"
#include "window/window_layout.h"

namespace quenzar::win32 {

// The main window is the one handlers act on between events; a second
// window's controls are theirs only while its own events run.
enum class WindowRole { main, second };

// Builds the window with its controls while events are suspended, attaches
// it as the window handlers act on, raises created, then shows it (which
// activates it and gives the focus to the first control of the Tab order).
// Gives nullptr, with nothing left on screen, when a window cannot be made.
std::unique_ptr<Win32MainWindow> buildWindow(const WindowLayout& layout,
                                             HandlerCall call = callBoundHandler,
                                             WindowRole role = WindowRole::main);

}  // namespace quenzar::win32
