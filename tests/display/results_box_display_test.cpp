// The results box on a real display with a window manager, driven by real
// input through the display server (xdotool) and another program on the
// clipboard: a large run shows its last line when the completion box comes
// up; right after that box the window answers a click and a typed digit,
// having laid out no more than it shows; an edit typed between appends is
// kept and saved; Chinese text pasted from another program is saved as GBK.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "arithmetic/float_environment.h"
#include "display_fixture.h"
#include "qt/gbk_text.h"
#include "qt/main_window.h"
#include "qt/multi_line_edit.h"
#include "qt/qt_desktop.h"
#include "qt/window_builder.h"
#include "seam/control_access.h"
#include "support/fake_desktop.h"
#include "support/gbk.h"
#include "support/result_text.h"
#include "window/main_window_layout.h"

namespace quenzar::testing {
using namespace quenzar::qt;
namespace {

// Real input, as the display server delivers it to whichever window is
// under the pointer or has the focus.
void xdotool(const QStringList& arguments) {
  ASSERT_EQ(0, QProcess::execute(QStringLiteral("xdotool"), arguments)) << arguments.join(' ').toStdString();
}

void clickAt(const QWidget* widget, QPoint at) {
  const QPoint global = widget->mapToGlobal(at);
  xdotool({"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"});
}

std::string readFile(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The desktop of the tests, with the completion box a real one: on screen,
// it runs whileOnScreen and is closed by its OK button.
class BoxesOnScreen : public FakeDesktop {
 public:
  std::function<void(QMessageBox*)> whileOnScreen;
  void showMessageBox(std::string_view text, std::string_view title, BoxIcon icon) override {
    boxes.push_back({std::string(text), std::string(title), icon});
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!isOnScreen(box)) return;
      poll.stop();
      if (whileOnScreen) whileOnScreen(box);
      box->button(QMessageBox::Ok)->click();
    });
    poll.start(5);
    real.showMessageBox(text, title, icon);
  }
  QtDesktop real;
};

class ResultsBoxOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    setFloatingPointState();
    desktop.realFiles = &desktop.real;
    window = buildWindow(mainWindowLayout());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(spinUntil([this] { return isOnScreen(window.get()) && window->isActiveWindow(); }));
    results = qobject_cast<MultiLineEdit*>(window->widget("编辑框1"));
    ASSERT_TRUE(folder.isValid());
  }

  // 1001 crystals with every timer value a hit: 256,256 lines, 14 MB.
  void runLargeSearch() {
    setText("起始晶振", "23.5");
    setText("结束晶振", "23.6");
    setText("下限", "0");
    setText("上限", "1e9");
    clickAt(window->widget("开始计算"), {10, 10});
    ASSERT_TRUE(spinUntil([this] { return desktop.boxes.size() == 1; }));
    ASSERT_EQ(256256u + 1u, results->box().lineCount());
  }
  void save(const QString& path) {
    desktop.answers.push_back(chosenFile(path.toStdString()));
    clickAt(window->widget("保存结果"), {10, 10});
    ASSERT_TRUE(spinUntil([this] { return desktop.answers.empty(); }));
  }

  BoxesOnScreen desktop;
  QTemporaryDir folder;
  std::unique_ptr<MainWindow> window;
  MultiLineEdit* results = nullptr;
};

// What the display server shows of the box's left side (clear of the
// completion box in the middle of the screen) is what the box draws now,
// and what it draws is the end of the text: the last line above the empty
// one that the caret is on.
TEST_F(ResultsBoxOnDisplay, LargeRunShowsItsLastLineWhenTheCompletionBoxComesUp) {
  bool checked = false;
  desktop.whileOnScreen = [&](QMessageBox*) {
    checked = true;
    const std::vector<ShownRow> rows = results->box().shownRows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(gbk("晶振频率:23.6000MHz  定时器值:0  输出频率:3.8411KHz"), rows[rows.size() - 2].text);
    EXPECT_EQ("", rows.back().text);
    EXPECT_EQ(results->verticalScrollBar()->maximum(), results->verticalScrollBar()->value());
    // The rows above the caret's, on screen as the box draws them.
    QWidget* area = results->viewport();
    const QRect strip(0, 0, 80, kTextMarginTop + rows.back().y);
    const QPoint global = area->mapToGlobal(strip.topLeft());
    const QImage onScreen = QGuiApplication::primaryScreen()
                                ->grabWindow(0, global.x(), global.y(), strip.width(), strip.height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    const QImage drawn = area->grab(strip).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(onScreen == drawn) << "the display shows something else than the box draws";
  };
  runLargeSearch();
  EXPECT_TRUE(checked);
}

// Right after the completion box is closed, a click in the box and a digit
// typed into 固定晶振 are taken at once, and nothing of the run has been
// laid out beyond the rows in view.
TEST_F(ResultsBoxOnDisplay, WindowAnswersAClickAndATypedDigitRightAfterTheBoxIsClosed) {
  runLargeSearch();
  const int shown = static_cast<int>(results->box().shownRows().size());
  const std::uint64_t laidOut = results->box().linesLaidOut();
  EXPECT_LT(laidOut, 8u * shown) << "the run laid out more than a few screens of its lines";

  clickAt(results->viewport(), {30, 5});  // the first row in view
  ASSERT_TRUE(spinUntil([this] { return results->box().caret() < results->box().size(); }));
  clickAt(window->widget("固定晶振"), {60, 10});
  xdotool({"key", "5"});
  ASSERT_TRUE(spinUntil([] { return getText("固定晶振") == "245"; })) << getText("固定晶振");
  EXPECT_LT(results->box().linesLaidOut() - laidOut, 4u * shown);
}

// A note typed into the results between appends stays where it was typed;
// the next lines go to the end; the save writes all of it.
TEST_F(ResultsBoxOnDisplay, EditTypedBetweenAppendsIsKeptAndSaved) {
  clickAt(window->widget("开始计算1"), {10, 10});  // 方式0: 256 lines, the end in view
  ASSERT_TRUE(spinUntil([this] { return desktop.boxes.size() == 1; }));
  const std::vector<std::string> lines = linesOf(getText("编辑框1"));
  ASSERT_EQ(256u, lines.size());
  clickAt(results->viewport(), {30, 5});
  xdotool({"key", "ctrl+Home", "Down", "Home", "n", "o", "t", "e", "space"});
  ASSERT_TRUE(spinUntil([] { return getText("编辑框1").find("note ") != std::string::npos; }));
  ASSERT_TRUE(controls().appendToEnd("编辑框1", gbk("下一行\r\n")));

  const QString path = folder.filePath("kept.txt");
  save(path);
  std::string expected = lines[0] + "note ";
  for (std::size_t i = 1; i < lines.size(); ++i) expected += lines[i];
  expected += gbk("下一行\r\n");
  EXPECT_TRUE(readFile(path) == expected);
  EXPECT_EQ(expected, getText("编辑框1"));
}

// Another program's Chinese text pasted with Ctrl+V: GBK in the box and
// the file, its line break CR LF, its emoji "?" for each UTF-16 unit. And
// what the box copies reaches another program converted.
TEST_F(ResultsBoxOnDisplay, ChineseTextPastedFromAnotherProgramIsSaved) {
  QProcess owner;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QUENZAR_CLIPBOARD", "hold");
  environment.insert("QUENZAR_CLIPBOARD_TEXT", QString::fromUtf8("备注：晶振\n第二行😀"));
  owner.setProcessEnvironment(environment);
  owner.start(QApplication::applicationFilePath(), {});
  ASSERT_TRUE(owner.waitForReadyRead(30000));

  clickAt(results->viewport(), {30, 5});
  xdotool({"key", "ctrl+v"});
  ASSERT_TRUE(spinUntil([] { return !getText("编辑框1").empty(); }));
  owner.closeWriteChannel();
  owner.waitForFinished(30000);
  const std::string expected = gbk("备注：晶振\r\n第二行") + "??";
  EXPECT_EQ(expected, getText("编辑框1"));
  const QString path = folder.filePath("pasted.txt");
  save(path);
  EXPECT_EQ(expected, readFile(path));

  clickAt(results->viewport(), {30, 5});
  xdotool({"key", "ctrl+a", "ctrl+c"});
  ASSERT_TRUE(spinUntil([] { return QApplication::clipboard()->text().size() == 12; }));
  QProcess reader;
  environment.insert("QUENZAR_CLIPBOARD", "read");
  reader.setProcessEnvironment(environment);
  reader.start(QApplication::applicationFilePath(), {});
  ASSERT_TRUE(spinUntil([&] { return reader.state() == QProcess::NotRunning; }));
  EXPECT_EQ(QString::fromUtf8("备注：晶振\r\n第二行??"), QString::fromUtf8(reader.readAllStandardOutput()));
}

}  // namespace
}  // namespace quenzar::testing
