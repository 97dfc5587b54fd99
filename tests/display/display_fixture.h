#pragma once
// What the real-display tests share: the fresh HOME, waiting for a window
// to be on screen, and reading what the display server holds.

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <functional>

namespace quenzar::testing {

// The HOME the tests run with, created empty but for Documents.
extern QString freshHome;

// Runs the event loop until done() holds or a generous limit has passed (a
// guard against a hang, not a measurement). Whether done() held.
inline bool spinUntil(const std::function<bool()>& done,
                      std::chrono::seconds limit = std::chrono::seconds(120)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

// Mapped by the window manager and ready to draw.
inline bool isOnScreen(const QWidget* widget) {
  return widget != nullptr && widget->windowHandle() != nullptr &&
         widget->windowHandle()->isExposed();
}

// A property of a top-level window as the display server holds it, as
// xprop prints it.
inline QString serverProperty(const QWidget& window, const char* property) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-id"), QString::number(window.winId()), QString::fromLatin1(property)});
  xprop.waitForFinished(10000);
  return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

}  // namespace quenzar::testing
