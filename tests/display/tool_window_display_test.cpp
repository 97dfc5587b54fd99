// The tool window on a real display with a window manager, reached as the
// program offers it: Ctrl+T or the context menu of the main window's
// background, Esc to close it again with the main window left as it was,
// and 复制 putting the code where another program pastes it from.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "display_fixture.h"
#include "qt/main_window.h"
#include "qt/qt_desktop.h"
#include "qt/tool_window_opener.h"
#include "qt/window_builder.h"
#include "seam/desktop.h"
#include "seam/tool_window_names.h"
#include "window/main_window_layout.h"

namespace quenzar::testing {
using namespace quenzar::qt;
namespace {

void xdotool(const QStringList& arguments) {
  ASSERT_EQ(0, QProcess::execute(QStringLiteral("xdotool"), arguments)) << arguments.join(' ').toStdString();
}

void clickAt(const QWidget* widget, QPoint at, const char* button = "1") {
  const QPoint global = widget->mapToGlobal(at);
  xdotool({"mousemove", QString::number(global.x()), QString::number(global.y()), "click", button});
}

class ToolWindowOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    main = buildWindow(mainWindowLayout());
    ASSERT_NE(main, nullptr);
    opener = new ToolWindowOpener(*main);  // owned by the window, as in the program
    ASSERT_TRUE(spinUntil([this] { return isOnScreen(main.get()) && main->isActiveWindow(); }));
  }
  void TearDown() override { main.reset(); }

  bool toolWindowActive() const {
    MainWindow* tools = opener->toolWindow();
    return tools != nullptr && isOnScreen(tools) && tools->isActiveWindow();
  }
  QString shown(std::string_view box) const {
    return qobject_cast<QPlainTextEdit*>(opener->toolWindow()->widget(box))->toPlainText();
  }

  QtDesktop desktop;
  DesktopAttachment attachment{&desktop};
  std::unique_ptr<MainWindow> main;
  ToolWindowOpener* opener = nullptr;
};

TEST_F(ToolWindowOnDisplay, CtrlTOpensItEscClosesOnlyItAndItKeepsItsInputs) {
  main->widget("固定晶振")->setFocus();
  xdotool({"key", "ctrl+t"});
  ASSERT_TRUE(spinUntil([this] { return toolWindowActive(); }));
  // The focus is on the first input: the crystal of 初值.
  EXPECT_EQ(QApplication::focusWidget(), opener->toolWindow()->widget(tool::kReloadCrystal));
  xdotool({"key", "ctrl+a", "6"});
  ASSERT_TRUE(spinUntil([this] { return shown(tool::kReloadResults).startsWith(QStringLiteral("晶振频率:6.0000MHz")); }));

  xdotool({"key", "Escape"});
  ASSERT_TRUE(spinUntil([this] { return !opener->toolWindow()->isVisible() && main->isActiveWindow(); }));
  EXPECT_TRUE(isOnScreen(main.get()));

  xdotool({"key", "ctrl+t"});
  ASSERT_TRUE(spinUntil([this] { return toolWindowActive(); }));
  EXPECT_EQ(qobject_cast<QLineEdit*>(opener->toolWindow()->widget(tool::kReloadCrystal))->text(), QStringLiteral("6"));
}

TEST_F(ToolWindowOnDisplay, TheMainWindowsBackgroundOffersItInAContextMenu) {
  // The menu runs its own event loop: it is read and answered from a timer.
  QStringList offered;
  QTimer watch;
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    watch.stop();
    for (const QAction* action : menu->actions()) offered << action->text();
    // Chosen as a click on the item would: the menu closes, then the item
    // acts. A key sent while the menu is still taking the keyboard could be
    // lost, and the menu would then hold the test in its loop.
    QAction* item = menu->actions().value(0);
    menu->close();
    if (item != nullptr) item->trigger();
  });
  watch.start();
  // Between the results box and the group boxes, clear of every control.
  clickAt(main.get(), {main->width() / 2, 228}, "3");
  ASSERT_TRUE(spinUntil([this] { return toolWindowActive(); }));
  EXPECT_EQ(offered, QStringList{QStringLiteral("定时器工具(&T)...")});
}

TEST_F(ToolWindowOnDisplay, CopyPutsTheCodeWhereAnotherProgramPastesIt) {
  opener->open();
  ASSERT_TRUE(spinUntil([this] { return toolWindowActive(); }));
  auto* copy = qobject_cast<QPushButton*>(opener->toolWindow()->widget(tool::kReloadCopy));
  clickAt(copy, copy->rect().center());
  QString code = shown(tool::kReloadCode);
  code.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  ASSERT_TRUE(spinUntil([&] { return QApplication::clipboard()->text() == code; }));
  QProcess reader;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QUENZAR_CLIPBOARD", "read");
  reader.setProcessEnvironment(environment);
  reader.start(QApplication::applicationFilePath(), {});
  ASSERT_TRUE(spinUntil([&] { return reader.state() == QProcess::NotRunning; }));
  EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()), code);
}

}  // namespace
}  // namespace quenzar::testing
