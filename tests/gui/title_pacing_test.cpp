// The window's title reaches the platform at a pace the window manager can
// follow, while getText always gives the last title set.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <chrono>

#include "qt/gbk_text.h"
#include "qt/title_pacer.h"
#include "run_window_fixture.h"
#include "support/gbk.h"

namespace quenzar::testing {
namespace {

using namespace std::chrono_literals;

class TitlePacing : public ::testing::Test {
 protected:
  void SetUp() override { setTitleClock([this] { return start_ + now; }); }
  void TearDown() override { setTitleClock({}); }
  std::string shown() const { return toGbk(window.windowTitle()); }

  std::chrono::milliseconds now{0};
  QWidget window;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

TEST_F(TitlePacing, TitlesWithinTheIntervalWaitForTheEventLoopOrABox) {
  TitlePacer title(window);
  struct Step {
    std::chrono::milliseconds at;
    const char* set;
    const char* shown;  // on the window right after the set
  } steps[] = {
      {0ms, "a", "a"},      // the first goes over at once
      {10ms, "b", "a"},     // within the interval: waits
      {49ms, "c", "a"},
      {50ms, "d", "d"},     // a full interval after "a"
      {99ms, "e", "d"},
  };
  for (const Step& step : steps) {
    now = step.at;
    title.set(step.set);
    EXPECT_EQ(step.set, title.text()) << step.set;
    EXPECT_EQ(step.shown, shown()) << step.set;
  }
  // The event loop hands the waiting title over, without a further set.
  QApplication::processEvents();
  EXPECT_EQ("e", shown());
  // So does a box about to open, before the loop runs.
  now = 120ms;
  title.set("f");
  EXPECT_EQ("e", shown());
  handOverWaitingTitles();
  EXPECT_EQ("f", shown());
  // Nothing waits any more: the loop changes nothing.
  QApplication::processEvents();
  EXPECT_EQ("f", shown());
  EXPECT_EQ("f", title.text());
}

TEST_F(TitlePacing, TextReadsBackAsTheWindowWouldShowIt) {
  TitlePacer title(window);
  title.set("\xCE\xE2");  // 吴
  now = 1ms;
  title.set("\xCE\xE2\xCE");  // a lone lead byte at the end: not GBK
  EXPECT_EQ(toGbk(fromGbk("\xCE\xE2\xCE")), title.text());
}

// The default search sets 10,001 progress titles; with a clock that moves
// 1 ms per title only about one in fifty reaches the window, and the
// completion text is the last one on it.
using PacedSearch = RunWindowTest;

TEST_F(PacedSearch, DefaultSearchHandsOverAFewTitlesAndEndsOnTheCompletion) {
  std::chrono::steady_clock::time_point at{};
  setTitleClock([&at] { return at += 1ms; });
  std::vector<std::string> shownTitles;
  QObject::connect(window.get(), &QWidget::windowTitleChanged,
                   [&](const QString& t) { shownTitles.push_back(toGbk(t)); });
  std::string titleInBox;
  desktop.whileBoxOpen = [&] { titleInBox = getText(kMainWindow); };
  QTest::mouseClick(window->widget("开始计算"), Qt::LeftButton);
  QApplication::processEvents();
  setTitleClock({});

  EXPECT_EQ(gbk("完成，共花费了0秒！"), titleInBox);
  ASSERT_FALSE(shownTitles.empty());
  EXPECT_EQ(gbk("正在寻找23.5000MHz."), shownTitles.front());
  EXPECT_EQ(gbk("完成，共花费了0秒！"), shownTitles.back());
  EXPECT_LE(shownTitles.size(), 10001u / 50 + 2);
  EXPECT_GE(shownTitles.size(), 10001u / 50 - 2);  // the progress stays alive on screen
  EXPECT_EQ(gbk("完成，共花费了0秒！"), getText(kMainWindow));
}

}  // namespace
}  // namespace quenzar::testing
