#include "qt/application.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "qt/gbk_text.h"
#include "qt/look.h"
#include "qt/main_window.h"
#include "qt/qt_desktop.h"
#include "qt/tool_window_opener.h"
#include "qt/toolkit_setup.h"
#include "qt/window_builder.h"
#include "window/main_window_layout.h"
#include "window/startup.h"
#include "window/tool_window_layout.h"

namespace quenzar::qt {
namespace {

int failStartup(const ShellSetup& setup, std::string_view message) {
  // Events are already over: no window is left that could raise one. The
  // box needs the toolkit; without a display the desktop writes to stderr.
  if (setup.startToolkit) setup.startToolkit();
  setup.desktop->showMessageBox(toGbk(fromUtf8(fatalErrorText(message))),
                                toGbk(fromUtf8(kFatalErrorTitle)), BoxIcon::error);
  return -1;
}

bool displayConfigured() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

QtMessageHandler previousHandler = nullptr;

// While the toolkit starts, a display that is named but cannot be reached
// ends in a fatal toolkit message and an abort. Turn that into the program's
// own fatal error instead: the text on stderr and exit code -1.
void startupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (type == QtFatalMsg) {
    const std::string text = fatalErrorText(kWindowNotCreated);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    std::_Exit(-1);
  }
  if (previousHandler != nullptr) {
    previousHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

// Owns the toolkit once it has been started. The process reads no command
// line, so the toolkit gets none either: only a program name, so that no
// option of the toolkit's own (-display, -platform, -reverse...) is taken.
class Toolkit {
 public:
  bool start() {
    if (QCoreApplication::instance() != nullptr) return true;
    if (!displayConfigured()) return false;
    keepNoSettings();
    previousHandler = qInstallMessageHandler(startupMessageHandler);
    app_ = std::make_unique<QApplication>(argc_, argv_);
    qInstallMessageHandler(previousHandler);
    applyDesktopLook(*app_);
    installChineseTexts(*app_);
    return true;
  }

 private:
  char name_[8] = "quenzar";
  char* argv_[2] = {name_, nullptr};
  int argc_ = 1;  // QApplication keeps a reference to it
  std::unique_ptr<QApplication> app_;
};

}  // namespace

int runShell(const ShellSetup& setup) {
  const DesktopAttachment attachment(setup.desktop);
  if (const std::string_view fatal = prepareStartup(setup.layout); !fatal.empty()) {
    return failStartup(setup, fatal);
  }
  if (setup.startToolkit && !setup.startToolkit()) return failStartup(setup, kWindowNotCreated);

  std::unique_ptr<MainWindow> window = buildWindow(*setup.layout, setup.call);
  if (!window) return failStartup(setup, kWindowNotCreated);

  // The loop ends when the main window closes, whatever other windows exist.
  QApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(window.get(), &MainWindow::closed, qApp, &QCoreApplication::quit);
  if (setup.onShown) setup.onShown(*window);
  QApplication::exec();

  window->endEventsForGood();
  window.reset();
  return 0;
}

bool asksForToolWindow(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == kToolWindowSwitch) return true;
  }
  return false;
}

int runApplication(int argc, char** argv) {
  enterExecutableFolder();
  Toolkit toolkit;
  QtDesktop desktop;
  ShellSetup setup;
  setup.desktop = &desktop;
  setup.startToolkit = [&toolkit] { return toolkit.start(); };
  if (asksForToolWindow(argc, argv)) {
    setup.layout = &toolWindowLayout();
  } else {
    setup.layout = &mainWindowLayout();
    setup.onShown = [](MainWindow& main) { new ToolWindowOpener(main); };  // owned by the window
  }
  return runShell(setup);
}

}  // namespace quenzar::qt
