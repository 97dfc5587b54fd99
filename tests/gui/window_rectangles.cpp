// Writes where every control of the Linux window lies, for the Windows
// window's tests to compare with: one line "name left top width height" per
// control, in its parent's coordinates, in layout order. The window is
// built as the program builds it, on the platform the environment names.
// Usage: window_rectangles OUTPUT

#include <QApplication>
#include <QFile>
#include <QWidget>
#include <cstdio>

#include "qt/look.h"
#include "qt/main_window.h"
#include "qt/window_builder.h"
#include "window/main_window_layout.h"

namespace {

void callNothing(const quenzar::EventBinding&) {}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  quenzar::qt::applyDesktopLook(app);
  auto window = quenzar::qt::buildWindow(quenzar::mainWindowLayout(), callNothing);
  if (!window) return 1;
  QApplication::processEvents();
  QFile out(QString::fromLocal8Bit(argv[1]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  for (const quenzar::qt::BuiltControl& control : window->controls()) {
    if (control.widget == nullptr) continue;
    const QRect place = control.widget->geometry();
    out.write(QStringLiteral("%1 %2 %3 %4 %5\n")
                  .arg(control.widget->objectName())
                  .arg(place.x())
                  .arg(place.y())
                  .arg(place.width())
                  .arg(place.height())
                  .toUtf8());
  }
  return out.flush() ? 0 : 1;
}
