// Window tests on a real X display with a window manager (started around
// each test by scripts/with-display.sh), on the xcb platform. The toolkit is
// set up as the program sets it up, in a fresh HOME of its own, so that a
// test can see what the program would leave there.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "app/qt/look.h"
#include "app/qt/toolkit_setup.h"
#include "display_fixture.h"

namespace quenzar::testing {

QString freshHome;

}  // namespace quenzar::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  quenzar::testing::freshHome = home.path();
  setenv("HOME", home.path().toLocal8Bit().constData(), 1);
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    unsetenv(name);
  }
  QDir(home.path()).mkpath(QStringLiteral("Documents"));

  quenzar::keepNoSettings();
  char name[] = "display_tests";
  char* args[] = {name, nullptr};
  int count = 1;
  QApplication app(count, args);
  quenzar::applyDesktopLook(app);
  quenzar::installChineseTexts(app);
  QApplication::setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
