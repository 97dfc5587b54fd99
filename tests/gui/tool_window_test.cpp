// The tool window on the offscreen platform, beside a main window as the
// program has it: typing answers at once, the main window's handlers still
// act on the main window, pages switch, Tab stays on the page shown, Enter
// moves on, Esc closes only this window, 复制 fills the clipboard.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qt/gbk_text.h"
#include "qt/main_window.h"
#include "qt/qt_desktop.h"
#include "qt/window_builder.h"
#include "seam/control_access.h"
#include "seam/control_names.h"
#include "seam/tool_window_names.h"
#include "support/fake_desktop.h"
#include "support/gbk.h"
#include "window/main_window_layout.h"
#include "window/tool_window_layout.h"

namespace quenzar::testing {
using namespace quenzar::qt;
namespace {

using namespace tool;

class ToolWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main = buildWindow(mainWindowLayout(), [](const EventBinding&) {});
    ASSERT_NE(main, nullptr);
    tools = buildWindow(toolWindowLayout(), callBoundHandler, WindowRole::second);
    ASSERT_NE(tools, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(tools.get()));
  }

  template <class T = QWidget>
  T* widget(std::string_view name) const {
    auto* found = qobject_cast<T*>(tools->widget(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QString shown(std::string_view box) const { return widget<QPlainTextEdit>(box)->toPlainText(); }
  static std::string focusedName() {
    QWidget* focused = QApplication::focusWidget();
    return focused == nullptr ? "(none)" : focused->objectName().toStdString();
  }
  void showPage(std::string_view page) const {
    auto* pages = widget<QTabWidget>(kPages);
    pages->setCurrentWidget(widget(page));
  }

  FakeDesktop desktop;
  std::unique_ptr<MainWindow> main;
  std::unique_ptr<MainWindow> tools;
};

TEST_F(ToolWindowTest, AnswersAsTheUserTypesWhileTheMainWindowKeepsItsControls) {
  EXPECT_TRUE(shown(kReloadResults).startsWith(QStringLiteral("晶振频率:12.0000MHz")));
  auto* crystal = widget<QLineEdit>(kReloadCrystal);
  crystal->setFocus();
  crystal->selectAll();
  QTest::keyClicks(crystal, QStringLiteral("11.0592"));
  EXPECT_TRUE(shown(kReloadResults).startsWith(QStringLiteral("晶振频率:11.0592MHz")));
  EXPECT_TRUE(shown(kReloadCode).contains(QStringLiteral("11.0592MHz")));
  // Letters do not go in: the main window's number box filter.
  QTest::keyClicks(crystal, QStringLiteral("x"));
  EXPECT_EQ(crystal->text(), QStringLiteral("11.0592"));
  // The main window's handlers still act on the main window.
  EXPECT_EQ(getText(control::kStartCrystal), gbk("23.5"));
  EXPECT_EQ(getText(kReloadCrystal), "");
}

TEST_F(ToolWindowTest, AChoiceInAListAnswersAndSaysWhatIsWrongWithoutABox) {
  auto* dialect = widget<QComboBox>(kReloadDialect);
  dialect->setFocus();
  QTest::keyClick(dialect, Qt::Key_Down);
  EXPECT_EQ(dialect->currentText(), QStringLiteral("SDCC"));
  EXPECT_TRUE(shown(kReloadCode).contains(QStringLiteral("__interrupt")));

  auto* value = widget<QLineEdit>(kReloadValue);
  value->setFocus();
  value->selectAll();
  QTest::keyClick(value, Qt::Key_0);
  EXPECT_EQ(shown(kReloadResults), QStringLiteral("溢出间隔必须大于 0"));
  EXPECT_EQ(shown(kReloadCode), QString());
  EXPECT_TRUE(desktop.boxes.empty());
  EXPECT_TRUE(main->isVisible());
}

TEST_F(ToolWindowTest, TabStaysOnThePageShownAndEnterMovesOn) {
  showPage(kDelayPage);
  widget(kDelayCrystal)->setFocus();
  std::vector<std::string> visited{focusedName()};
  for (int i = 0; i < 8; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(focusedName());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"延时晶振", "延时数值", "延时单位", "延时时钟", "延时方言", "延时复制",
                                               "延时结果", "延时代码", "延时晶振"}));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(focusedName(), "延时数值");
  // Ctrl+Tab: the next page, from the last back to the first.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(widget<QTabWidget>(kPages)->currentWidget(), widget(kReloadPage));
}

TEST_F(ToolWindowTest, EscClosesThisWindowOnly) {
  QTest::keyClick(widget(kReloadCrystal), Qt::Key_Escape);
  EXPECT_FALSE(tools->isVisible());
  EXPECT_TRUE(main->isVisible());
}

TEST_F(ToolWindowTest, CopyHandsTheCodeShownToTheDesktop) {
  showPage(kBaudPage);
  widget<QPushButton>(kBaudCopy)->click();
  ASSERT_EQ(desktop.copied.size(), 1u);
  const QString copied = fromGbk(desktop.copied[0]);
  EXPECT_TRUE(copied.contains(QStringLiteral("TH1 = 0xFD;")));
  EXPECT_EQ(copied, shown(kBaudCode).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

// What the desktop does with it: the system's clipboard, as Unicode text.
TEST(QtDesktopClipboard, TakesTheTextAsOtherProgramsPasteIt) {
  QtDesktop desktop;
  desktop.copyText(gbk("TH1 = 0xFD;  /* 重装值 */\r\n"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("TH1 = 0xFD;  /* 重装值 */\r\n"));
}

}  // namespace
}  // namespace quenzar::testing
