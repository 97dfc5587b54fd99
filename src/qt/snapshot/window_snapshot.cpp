// Draws the main window as the program builds it into a PNG file, for the
// documentation. Usage: quenzar_snapshot [--tools] OUTPUT.png; with --tools
// the tool window, its handlers run, so each page shows its answers.
//
// The picture is the window's client area; the caption and frame are the
// window manager's and differ from desktop to desktop.

#include <QApplication>
#include <QPixmap>
#include <cstdio>
#include <string_view>

#include "qt/look.h"
#include "qt/window_builder.h"
#include "window/main_window_layout.h"
#include "window/tool_window_layout.h"

namespace {

// No handler runs: the picture shows the window as it opens.
void callNothing(const quenzar::EventBinding&) {}

}  // namespace

int main(int argc, char** argv) {
  const bool tools = argc == 3 && std::string_view(argv[1]) == "--tools";
  if (argc != 2 && !tools) {
    std::fprintf(stderr, "usage: %s [--tools] OUTPUT.png\n", argv[0]);
    return 2;
  }
  const char* output = argv[argc - 1];
  QApplication app(argc, argv);
  quenzar::qt::applyDesktopLook(app);
  auto window = tools ? quenzar::qt::buildWindow(quenzar::toolWindowLayout())
                      : quenzar::qt::buildWindow(quenzar::mainWindowLayout(), callNothing);
  if (!window) return 1;
  QApplication::processEvents();
  if (!window->grab().save(QString::fromLocal8Bit(output), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", output);
    return 1;
  }
  return 0;
}
