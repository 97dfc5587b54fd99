// Typing, pasting and writing into the boxes: the character filter of the
// numeric boxes, and one text changed per change.

#include "seam/control_access.h"
#include "seam/control_names.h"
#include "window_fixture.h"

namespace quenzar::testing {
namespace {

struct TypingCase {
  const wchar_t* typed;
  const wchar_t* kept;
};

class TypingTest : public WindowTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, OnlyDigitsMinusAndPointAreTyped) {
  setText("起始晶振", "");
  focus("起始晶振");
  typeText(GetParam().typed);
  EXPECT_EQ(GetParam().kept, windowText(control("起始晶振")));
}

INSTANTIATE_TEST_SUITE_P(
    NumberBox, TypingTest,
    ::testing::Values(TypingCase{L"1.5e3", L"1.53"}, TypingCase{L"a Z", L""},
                      TypingCase{L"，１吴", L""},  // full-width and Chinese characters
                      TypingCase{L"--1..2", L"--1..2"}));

TEST_F(WindowTest, EditingKeysAndPastingAreNotFiltered) {
  setText("起始晶振", "");
  focus("起始晶振");
  typeText(L"12");
  pressKey(VK_BACK);
  EXPECT_EQ(L"1", windowText(control("起始晶振")));
  // The clipboard's text goes in whole, whatever it holds.
  ASSERT_TRUE(OpenClipboard(window->hwnd()));
  EmptyClipboard();
  const std::wstring pasted = L"abc";
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (pasted.size() + 1) * sizeof(wchar_t));
  std::copy_n(pasted.c_str(), pasted.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
  handlerLog().clear();
  pressKey('V', VK_CONTROL);
  EXPECT_EQ(L"1abc", windowText(control("起始晶振")));
  // A paste is one change.
  setText("中心", "");
  focus("中心");
  handlerLog().clear();
  pressKey('V', VK_CONTROL);
  EXPECT_EQ(1, runsOf("onCentreChanged"));
}

TEST_F(WindowTest, EachTypedCharacterAndEachSetTextRaisesOneTextChanged) {
  setText("中心", "");
  focus("中心");
  handlerLog().clear();
  typeText(L"40");
  EXPECT_EQ(L"40", windowText(control("中心")));
  EXPECT_EQ(2, runsOf("onCentreChanged"));
  handlerLog().clear();
  setText("误差", "0.025");  // the same text again still raises one
  setText("上限", "40.1");   // no handler bound
  EXPECT_EQ((std::vector<std::string>{"onErrorChanged"}), handlerLog());
  // Leaving a box changes nothing in it and raises nothing.
  focus("编辑框1");
  EXPECT_EQ(L"40", windowText(control("中心")));
  EXPECT_EQ(1u, handlerLog().size());
}

TEST_F(WindowTest, TextsCrossAsGbkAndTheTitleChangesWithoutAnEvent) {
  setText("固定晶振", gbk("晶振MHz"));
  EXPECT_EQ(wide("晶振MHz"), windowText(control("固定晶振")));
  EXPECT_EQ(gbk("晶振MHz"), getText("固定晶振"));
  setText(kMainWindow, gbk("正在寻找23.5000MHz."));
  EXPECT_EQ(gbk("正在寻找23.5000MHz."), getText(kMainWindow));
  processPending();  // the caption has it once the loop runs
  EXPECT_EQ(wide("正在寻找23.5000MHz."), windowText(window->hwnd()));
  EXPECT_TRUE(handlerLog().empty());
}

TEST_F(WindowTest, CharactersWithoutAGbkFormLeaveAsQuestionMarks) {
  // "²" and "¥" have look-alikes that a best-fit conversion would take; an
  // emoji is two UTF-16 units. The box shows them, a handler reads "?".
  SetWindowTextW(control("固定晶振"), L"x\u00b2\u00a5\U0001F600\u6676");
  EXPECT_EQ(std::string("x????") + gbk("晶"), getText("固定晶振"));
}

TEST_F(WindowTest, AppendGoesToTheVeryEndWhateverIsSelectedAndCannotBeUndone) {
  HWND results = control("编辑框1");
  focus("编辑框1");
  typeText(L"ab");
  SendMessageW(results, EM_SETSEL, 0, 1);  // the user selected "a"
  ASSERT_TRUE(controls().appendToEnd("编辑框1", gbk("晶振\r\n")));
  ASSERT_TRUE(controls().appendToEnd("编辑框1", "x\r\n"));
  EXPECT_EQ(wide("ab晶振\r\nx\r\n"), windowText(results));
  EXPECT_EQ(gbk("ab晶振\r\nx\r\n"), getText("编辑框1"));
  // Nothing left to undo: neither the lines nor what was typed before them.
  EXPECT_FALSE(SendMessageW(results, EM_CANUNDO, 0, 0));
  SendMessageW(results, EM_UNDO, 0, 0);
  EXPECT_EQ(wide("ab晶振\r\nx\r\n"), windowText(results));
}

}  // namespace
}  // namespace quenzar::testing
