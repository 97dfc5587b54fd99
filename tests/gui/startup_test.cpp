// The life of the process: start-up, the fatal errors, shut-down.

#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include "qt/application.h"
#include "qt/qt_desktop.h"
#include "window_fixture.h"

namespace quenzar::testing {
namespace {

// Builds the GBK bytes the fake desktop records for a fatal box: heading, blank line, label and
// message, closed by CR LF.
std::string fatalText(const char* message) {
  return gbk(std::string("运行时出错!\r\n\r\n错误信息：") + message + "\r\n");
}

// Checked after runShell returns, so a true result means shut-down or a failed start left
// something on screen.
bool anyWindowVisible() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible()) return true;
  }
  return false;
}

// The created handler notes whether the window was already on screen.
int createdRuns = 0;
// Globals, because the handler is a plain function with no test object; SetUp resets all three,
// since they outlive each test.
bool createdWhileVisible = false;
std::string upperAtCreation;

// Every other binding is passed on to recordHandler unchanged; only onWindowCreated is counted and
// notes the 上限 text and whether 主窗口 was already visible.
void noteCreated(const EventBinding& binding) {
  if (binding.handlerName != "onWindowCreated") return recordHandler(binding);
  ++createdRuns;
  upperAtCreation = getText("上限");
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QString::fromUtf8("主窗口") && widget->isVisible()) {
      createdWhileVisible = true;
    }
  }
}

class StartupTest : public ::testing::Test {
 protected:
  // The shell gets the real layout, this handler and the fake desktop; tests swap the layout or
  // add onShown before calling runShell.
  void SetUp() override {
    createdRuns = 0;
    createdWhileVisible = false;
    upperAtCreation.clear();
    setup.layout = &mainWindowLayout();
    setup.call = noteCreated;
    setup.desktop = &desktop;
  }

  FakeDesktop desktop;
  ShellSetup setup;
};

TEST_F(StartupTest, CreatedRunsOnceBeforeShowingAndEscEndsWithZero) {
  // The Esc is posted through a zero timer, so it arrives once the event loop runs rather than
  // while the window is being shown.
  setup.onShown = [](MainWindow& window) {
    QTimer::singleShot(0, &window, [&window] {
      QTest::keyClick(window.widget("编辑框1"), Qt::Key_Escape);
    });
  };
  EXPECT_EQ(runShell(setup), 0);
  EXPECT_EQ(createdRuns, 1);
  EXPECT_FALSE(createdWhileVisible);
  EXPECT_EQ(upperAtCreation, "40.1");  // every control exists with its text
  EXPECT_TRUE(desktop.boxes.empty());
  EXPECT_FALSE(anyWindowVisible());
}

TEST_F(StartupTest, BrokenLayoutIsFatalWithMinusOne) {
  // Two controls with one name: the layout is refused before any handler runs, so runShell gives
  // -1, shows one error box, and createdRuns stays 0.
  const ControlLayout twins[] = {
      {.kind = ControlKind::button, .name = "开始计算"},
      {.kind = ControlKind::button, .name = "开始计算"},
  };
  WindowLayout broken = mainWindowLayout();
  broken.controls = twins;
  setup.layout = &broken;
  EXPECT_EQ(runShell(setup), -1);
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].gbkText, fatalText("载入窗口模板数据段出错!"));
  EXPECT_EQ(desktop.boxes[0].gbkTitle, gbk("错误"));
  EXPECT_EQ(desktop.boxes[0].icon, BoxIcon::error);
  EXPECT_EQ(createdRuns, 0);
}

TEST_F(StartupTest, ControlThatCannotBeCreatedIsFatalAndLeavesNoWindow) {
  // The cast makes a kind no builder knows; the edit box before it builds, the unknown control
  // fails, and no window may stay visible.
  const ControlLayout controls[] = {
      {.kind = ControlKind::editBox, .name = "编辑框1"},
      {.kind = static_cast<ControlKind>(42), .name = "unknown"},
  };
  WindowLayout unbuildable = mainWindowLayout();
  unbuildable.controls = controls;
  setup.layout = &unbuildable;
  EXPECT_EQ(runShell(setup), -1);
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].gbkText, fatalText("载入启动窗口失败"));
  EXPECT_EQ(createdRuns, 0);
  EXPECT_FALSE(anyWindowVisible());
}

TEST(RealDesktop, FatalBoxIsACriticalBoxWithTitleAndTextClosedByOk) {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool ownerless = false;
  // Posted before the box opens, run by the box's own loop once it is up.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    ownerless = box->parentWidget() == nullptr;
    box->button(QMessageBox::Ok)->click();
  });
  QtDesktop().showMessageBox(fatalText("载入启动窗口失败"), gbk("错误"), BoxIcon::error);
  EXPECT_EQ(title, QString::fromUtf8("错误"));
  // The box shows each CR LF as a plain line break and drops the trailing one, so
  // "出错!\r\n\r\n错误…失败\r\n" reads "出错!\n\n错误…失败".
  EXPECT_EQ(text, QString::fromUtf8("运行时出错!\n\n错误信息：载入启动窗口失败"));
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_TRUE(ownerless);
}

struct NoDisplay {
  const char* what;
  std::vector<const char*> environment;
};
// Lets gtest name a row in its messages by its what text.
void PrintTo(const NoDisplay& row, std::ostream* out) { *out << row.what; }

class NoDisplayTest : public ::testing::TestWithParam<NoDisplay> {};

// Display settings are removed so the child inherits none, then each row adds its own assignments,
// split at '=': "DISPLAY=:987" gives DISPLAY and ":987".
TEST_P(NoDisplayTest, ProgramReportsOnStandardErrorAndExitsWithMinusOne) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    environment.remove(name);
  }
  for (const char* assignment : GetParam().environment) {
    const QStringList parts = QString::fromUtf8(assignment).split('=');
    environment.insert(parts[0], parts[1]);
  }
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(QUENZAR_EXECUTABLE), {});
  // A child that hangs fails after 20 s instead of blocking the suite.
  ASSERT_TRUE(program.waitForFinished(20000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);  // no abort
  // The program's -1 reaches the parent as 255, the low eight bits of the exit status; NormalExit
  // rules out a crash.
  EXPECT_EQ(program.exitCode(), 255);
  EXPECT_TRUE(program.readAllStandardError().contains(
      QString::fromUtf8("运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n").toUtf8()));
}

// Each row's what becomes the test's name suffix, such as nothing_configured.
INSTANTIATE_TEST_SUITE_P(
    Startup, NoDisplayTest,
    ::testing::Values(NoDisplay{"nothing_configured", {}},
                      NoDisplay{"unreachable_x_display", {"DISPLAY=:987"}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace quenzar::testing
