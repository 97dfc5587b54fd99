// Window tests on a real X display with a window manager (started around
// each test by scripts/with-display.sh), on the xcb platform. The toolkit is
// set up as the program sets it up, in a fresh HOME of its own, so that a
// test can see what the program would leave there.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

#include "display_fixture.h"
#include "qt/look.h"
#include "qt/toolkit_setup.h"

namespace quenzar::testing {

QString freshHome;

}  // namespace quenzar::testing

namespace {

// The other program on the clipboard, started by a test from this same
// executable: "hold" puts QUENZAR_CLIPBOARD_TEXT there and serves it until
// its standard input closes; "read" prints what the clipboard holds.
int clipboardProgram(const QByteArray& mode) {
  char name[] = "clipboard";
  char* args[] = {name, nullptr};
  int count = 1;
  QApplication app(count, args);
  if (mode == "read") {
    const QByteArray text = QApplication::clipboard()->text().toUtf8();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    return 0;
  }
  QApplication::clipboard()->setText(qEnvironmentVariable("QUENZAR_CLIPBOARD_TEXT"));
  std::puts("ready");
  std::fflush(stdout);
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
    char byte = 0;
    if (::read(STDIN_FILENO, &byte, 1) <= 0) {
      input.setEnabled(false);
      QCoreApplication::quit();
    }
  });
  QTimer::singleShot(60000, &app, &QCoreApplication::quit);  // a guard, should the test die
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (const QByteArray mode = qgetenv("QUENZAR_CLIPBOARD"); !mode.isEmpty()) return clipboardProgram(mode);
  ::testing::InitGoogleTest(&argc, argv);
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  quenzar::testing::freshHome = home.path();
  setenv("HOME", home.path().toLocal8Bit().constData(), 1);
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    unsetenv(name);
  }
  QDir(home.path()).mkpath(QStringLiteral("Documents"));

  quenzar::qt::keepNoSettings();
  char name[] = "display_tests";
  char* args[] = {name, nullptr};
  int count = 1;
  QApplication app(count, args);
  quenzar::qt::applyDesktopLook(app);
  quenzar::qt::installChineseTexts(app);
  QApplication::setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
