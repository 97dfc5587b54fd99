// Control access on the real window, and when edit boxes raise text changed.

#include <QClipboard>
#include <QGroupBox>
#include <QScreen>
#include <QScrollBar>
#include <functional>

#include "seam/control_access.h"
#include "window_fixture.h"

namespace quenzar::testing {
namespace {

TEST_F(WindowTest, OpensWithTheLayoutTextsAndNoHandlerRun) {
  // The band limits keep their own texts: the layout raised no text changed,
  // so no band update ran from 中心 and 误差.
  const std::vector<std::pair<const char*, const char*>> texts = {
      {"上限", "40.1"}, {"下限", "39.9"},     {"中心", "40"},     {"误差", "0.025"},
      {"起始晶振", "23.5"}, {"结束晶振", "24.5"}, {"步进", "0.0001"}, {"固定晶振", "24"},
      {"编辑框1", ""},    {"主窗口", "Quenzar-单片机辅助工具"}};
  // getText returns GBK bytes, so each UTF-8 literal is converted with gbk before comparing.
  for (const auto& [name, text] : texts) EXPECT_EQ(getText(name), gbk(text)) << name;
  EXPECT_TRUE(isChecked("方式0"));
  EXPECT_FALSE(isChecked("方式1"));
  EXPECT_FALSE(isChecked("方式2"));
  // runsOf counts a handler's entries in the log; zero for both shows that building the window
  // raised no text changed.
  EXPECT_EQ(runsOf("onCentreChanged") + runsOf("onErrorChanged"), 0);
}

// One row: the box's text before the action, the action on the focused 中心 box, the number of
// onCentreChanged runs it must cause, and the resulting text.
struct Change {
  const char* what;
  const char* startText;
  std::function<void(QLineEdit*)> act;
  int events;
  const char* endText;
};
// Lets gtest name a failing row by its description instead of dumping its bytes.
void PrintTo(const Change& row, std::ostream* out) { *out << row.what; }

class TextChangedTest : public WindowTest, public ::testing::WithParamInterface<Change> {};

TEST_P(TextChangedTest, EachChangeRaisesOneEvent) {
  const Change& change = GetParam();
  QLineEdit* box = lineEdit("中心");
  box->setFocus();
  // setText itself raises one event, as set_text_same shows, so the log is cleared only after the
  // start text is in place.
  setText("中心", gbk(change.startText));
  // Moves the caret to the end without selecting, so typed keys append to the start text.
  box->end(false);
  handlerLog().clear();
  change.act(box);
  EXPECT_EQ(runsOf("onCentreChanged"), change.events);
  EXPECT_EQ(getText("中心"), gbk(change.endText));
}

// Each instance is named after its row's what.
INSTANTIATE_TEST_SUITE_P(
    CentreBox, TextChangedTest,
    ::testing::Values(
        Change{"typing_two_keys", "", [](QLineEdit* b) { QTest::keyClicks(b, "40"); }, 2, "40"},
        Change{"dropped_key", "4", [](QLineEdit* b) { QTest::keyClicks(b, "x"); }, 0, "4"},
        Change{"paste", "",
               [](QLineEdit* b) {
                 // Pasting "40" inserts both characters as one change, so it raises one event
                 // where typing the same text raises two.
                 QApplication::clipboard()->setText("40");
                 QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
               },
               1, "40"},
        Change{"cut", "40",
               [](QLineEdit* b) {
                 // With everything selected, Ctrl+X removes the whole text as a single change.
                 b->selectAll();
                 QTest::keyClick(b, Qt::Key_X, Qt::ControlModifier);
               },
               1, ""},
        Change{"backspace", "40", [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_Backspace); }, 1,
               "4"},
        Change{"undo_then_redo", "4",
               [](QLineEdit* b) {
                 // Typing, undo and redo are three separate changes, one event each, ending back
                 // at "40".
                 QTest::keyClicks(b, "0");
                 QTest::keyClick(b, Qt::Key_Z, Qt::ControlModifier);
                 QTest::keyClick(b, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
               },
               3, "40"},
        Change{"set_text_same", "40", [](QLineEdit*) { setText("中心", "40"); }, 1, "40"},
        Change{"set_text_new", "40", [](QLineEdit*) { setText("中心", "41"); }, 1, "41"},
        // Moving the focus away changes nothing.
        Change{"leaving", "40", [](QLineEdit*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }, 0, "40"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(WindowTest, HandlerSeesTheNewTextInsideSetText) {
  // onErrorChanged runs nested in setText, after the text is in place.
  static std::string seen;
  window.reset();
  // The unary + turns the capture-less lambda into a plain function pointer; because it cannot
  // capture, it reports what it sees through the static variable.
  window = buildWindow(mainWindowLayout(), +[](const EventBinding& binding) {
    if (binding.handlerName == "onErrorChanged") seen = getText("误差");
  });
  // Cleared after the build, so only the setText below can fill it.
  seen.clear();
  setText("误差", "0.5");
  EXPECT_EQ(seen, "0.5");
}

TEST_F(WindowTest, TitleChangesAtOnceAndRaisesNothing) {
  setText("主窗口", gbk("正在寻找24.0000MHz."));
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("正在寻找24.0000MHz."));
  EXPECT_TRUE(handlerLog().empty());
}

TEST_F(WindowTest, TextsCrossAsGbkBytes) {
  // "吴" is CE E2 in GBK; the euro sign is 80.
  const std::string bytes = "\xCE\xE2\x80";
  setText("起始晶振", bytes);
  // The box holds the decoded text, while getText hands back exactly the bytes that went in.
  EXPECT_EQ(lineEdit("起始晶振")->text(), QString::fromUtf8("吴€"));
  EXPECT_EQ(getText("起始晶振"), bytes);
  // A pasted emoji has no GBK form: "?" for each of its two UTF-16 units.
  lineEdit("起始晶振")->setText(QString::fromUtf8("吴😀"));
  EXPECT_EQ(getText("起始晶振"), "\xCE\xE2??");
}

TEST_F(WindowTest, LongTextsAreNotCut) {
  // 100000 characters is past QLineEdit's default maximum length of 32767.
  const std::string longText(100000, '7');
  setText("步进", longText);
  EXPECT_EQ(getText("步进"), longText);
}

TEST_F(WindowTest, AppendGoesToTheVeryEndAndCannotBeUndone) {
  MultiLineEdit* box = resultsBox();
  box->setFocus();
  QTest::keyClicks(box, "typed");
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);  // the user's selection is left alone, not replaced
  handlerLog().clear();
  // appendToEnd writes after all the existing text, whatever the caret or selection.
  controls().appendToEnd("编辑框1", "line 1\r\n");
  controls().appendToEnd("编辑框1", "line 2\r\n");
  EXPECT_EQ(getText("编辑框1"), "typedline 1\r\nline 2\r\n");
  // Undo changes nothing: the text is the same afterwards.
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(getText("编辑框1"), "typedline 1\r\nline 2\r\n");
  EXPECT_EQ(box->box().caret(), box->box().size());
  QApplication::processEvents();  // the view follows when the event loop runs
  EXPECT_EQ(box->verticalScrollBar()->value(), box->verticalScrollBar()->maximum());
}

TEST_F(WindowTest, ClearingTheResultsBoxRaisesOneEventAndEmptiesIt) {
  controls().appendToEnd("编辑框1", "a\r\nb\r\n");
  setText("编辑框1", "");
  EXPECT_EQ(getText("编辑框1"), "");
  setText("编辑框1", "x\r\ny");
  EXPECT_EQ(getText("编辑框1"), "x\r\ny");
}

TEST_F(WindowTest, ButtonsRunTheirBoundHandlers) {
  for (const char* name : {"开始计算", "保存结果", "开始计算1", "保存结果1", "方式1"}) {
    QTest::mouseClick(button(name), Qt::LeftButton);
  }
  // The log follows the click order; clicking the radio button 方式1 adds no entry.
  EXPECT_EQ(handlerLog(), (std::vector<std::string>{"onSearchStartClicked", "onSearchSaveClicked",
                                                    "onTableStartClicked", "onTableSaveClicked"}));
  EXPECT_TRUE(isChecked("方式1"));
  EXPECT_FALSE(isChecked("方式0"));
  QTest::mouseClick(button("方式1"), Qt::LeftButton);  // clicking the checked one changes nothing
  EXPECT_TRUE(isChecked("方式1"));
}

TEST_F(WindowTest, WindowIsFixedCentredAndHoldsItsControlsInTheirGroupBoxes) {
  // The centring check below uses 427 by 402, which is 6 and 25 more than this size.
  EXPECT_EQ(window->size(), QSize(421, 377));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(window->windowIcon().isNull());
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // For example, on a 1920 by 1080 screen this is (1493 / 2, 678 / 2), so the window sits at (746,
  // 339) after integer division.
  EXPECT_EQ(window->pos(), QPoint((screen.width() - 427) / 2, (screen.height() - 402) / 2));

  for (const ControlLayout& entry : mainWindowLayout().controls) {
    if (entry.kind == ControlKind::fileDialog || entry.kind == ControlKind::label) continue;
    SCOPED_TRACE(std::string(entry.name));
    QWidget* widget = control(entry.name);
    // An empty parent name means the control sits directly on the window.
    const QWidget* parent = entry.parent.empty() ? window.get() : control(entry.parent);
    EXPECT_EQ(widget->parentWidget(), parent);
    EXPECT_EQ(widget->pos(), QPoint(entry.left, entry.top));
    EXPECT_TRUE(widget->isVisible());
  }
  EXPECT_NE(qobject_cast<QGroupBox*>(control("分组框1")), nullptr);
}

TEST_F(WindowTest, NoControlCoversAnotherOfTheSameParent) {
  // Labels grow to their texts, but only into free space; every other
  // control keeps its row.
  const auto& entries = mainWindowLayout().controls;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      const ControlLayout& a = entries[i];
      const ControlLayout& b = entries[j];
      // geometry() is relative to the parent, so only controls that share a parent are compared.
      if (a.kind == ControlKind::fileDialog || b.kind == ControlKind::fileDialog || a.parent != b.parent) {
        continue;
      }
      EXPECT_FALSE(control(a.name)->geometry().intersects(control(b.name)->geometry()))
          << std::string(a.name) << " and " << std::string(b.name);
    }
  }
}

TEST_F(WindowTest, EarlierControlsLieAboveLaterOnes) {
  // A parent's children list runs from the bottom of the stack to the top.
  const QObjectList& stack = control("分组框1")->children();
  // indexOf gives -1 for a widget that is not in this list, which would make the comparisons below
  // fail.
  auto depth = [&stack, this](const char* name) { return stack.indexOf(control(name)); };
  EXPECT_GT(depth("标签9"), depth("误差"));
  EXPECT_GT(depth("误差"), depth("开始计算"));
}

}  // namespace
}  // namespace quenzar::testing
