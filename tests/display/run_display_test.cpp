// Runs through the real window on a display with a window manager: the
// window manager keeps up with the progress titles, the completion box
// shows once the run is over, and a long run keeps its memory flat.

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>
#include <string>

#include "arithmetic/float_environment.h"
#include "display_fixture.h"
#include "handlers/crystal_search.h"
#include "qt/main_window.h"
#include "qt/qt_desktop.h"
#include "qt/window_builder.h"
#include "seam/control_access.h"
#include "support/fake_desktop.h"
#include "support/resident_memory.h"
#include "window/main_window_layout.h"

namespace quenzar::testing {
using namespace quenzar::qt;
namespace {

class RunOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    setFloatingPointState();
    window = buildWindow(mainWindowLayout());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(spinUntil([this] { return isOnScreen(window.get()); }));
  }
  void TearDown() override { window.reset(); }

  void setInputs(const char* start, const char* end, const char* lower, const char* upper) {
    setText("起始晶振", start);
    setText("结束晶振", end);
    setText("下限", lower);
    setText("上限", upper);
  }

  std::unique_ptr<MainWindow> window;
};

// The window manager redraws the caption for every title that reaches the
// display, and it handles the completion box only after every one of them.
// Titles handed over are counted; the box must come up on screen with the
// completion title already on the server.
TEST_F(RunOnDisplay, CompletionBoxComesUpAfterAFewTitleHandOvers) {
  QtDesktop desktop;
  attachDesktop(&desktop);
  struct Row {
    const char* name;
    const char* start;
    const char* end;
  } rows[] = {
      {"default search, 10001 crystals", "23.5", "24.5"},
      {"100001 crystals", "14.5", "24.5"},
  };
  for (const Row& row : rows) {
    setInputs(row.start, row.end, "39.9", "40.1");
    int handOvers = 0;
    const auto counting = QObject::connect(window.get(), &QWidget::windowTitleChanged,
                                           [&handOvers] { ++handOvers; });
    bool boxOnScreen = false;
    QString serverTitle;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!isOnScreen(box)) return;
      poll.stop();
      boxOnScreen = true;
      serverTitle = serverProperty(*window, "_NET_WM_NAME");
      box->button(QMessageBox::Ok)->click();
    });
    poll.start(5);
    QTest::mouseClick(window->widget("开始计算"), Qt::LeftButton);
    QObject::disconnect(counting);

    EXPECT_TRUE(boxOnScreen) << row.name;
    // Unpaced, every crystal's title went over: 10,002 or 100,002.
    EXPECT_LT(handOvers, 500) << row.name;
    EXPECT_TRUE(serverTitle.contains(QString::fromUtf8("\"完成，共花费了"))) << row.name << ": "
                                                                         << serverTitle.toStdString();
  }
  attachDesktop(nullptr);
}

// Each title that reaches the display comes back as a notice that waits in
// the program until the event loop runs again; 390,001 of them were about
// 57 MiB. Measured at the end of the run, before any loop has run.
TEST_F(RunOnDisplay, LongRunWithoutHitsKeepsItsMemoryFlat) {
#ifdef QUENZAR_SANITIZED
  GTEST_SKIP() << "the sanitizers keep freed memory resident";
#endif
  FakeDesktop desktop;
  setInputs("1", "40", "1e9", "2e9");  // every output lies below this band
  QApplication::processEvents();
  const long before = residentKiB();
  long atEnd = 0;
  desktop.whileBoxOpen = [&] { atEnd = residentKiB(); };
  onSearchStartClicked();
  ASSERT_EQ(1u, desktop.boxes.size());
  EXPECT_EQ("", getText("编辑框1"));
  EXPECT_LT(atEnd - before, 8 * 1024) << "KiB before " << before << ", at the end " << atEnd;
}

}  // namespace
}  // namespace quenzar::testing
