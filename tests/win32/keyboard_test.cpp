// Keyboard navigation from the shared Tab order: Tab, Shift+Tab, the arrows
// among the radio buttons, Enter and Esc, and the focus rule.

#include "window_fixture.h"

namespace quenzar::testing {
namespace {

// The Tab order the window must follow, from the results box to the three radio buttons; the Tab
// test below walks it forward and backward.
const std::vector<std::string> kTabOrder = {
    "编辑框1", "开始计算", "下限", "上限", "起始晶振", "步进", "保存结果", "结束晶振",
    "中心", "误差", "固定晶振", "开始计算1", "保存结果1", "方式0", "方式1", "方式2"};

TEST_F(WindowTest, FirstFocusIsTheResultsBoxAndTakesTheFirstKey) {
  // On a fresh window focus starts in the results box, so the first typed character lands there.
  EXPECT_EQ("编辑框1", focusedName());
  typeText(L"7");
  EXPECT_EQ(L"7", windowText(control("编辑框1")));
}

TEST_F(WindowTest, TabAndShiftTabWalkTheOrderBothWaysAndWrap) {
  std::vector<std::string> forward;
  // The loop runs one more time than there are names, so the last name recorded is the one reached
  // after wrapping, 编辑框1 again.
  for (std::size_t i = 0; i <= kTabOrder.size(); ++i) {
    forward.push_back(focusedName());
    pressKey(VK_TAB);
  }
  std::vector<std::string> expected = kTabOrder;
  expected.push_back("编辑框1");
  EXPECT_EQ(expected, forward);
  focus("编辑框1");
  std::vector<std::string> backward;
  for (std::size_t i = 0; i <= kTabOrder.size(); ++i) {
    backward.push_back(focusedName());
    pressKey(VK_TAB, VK_SHIFT);
  }
  std::vector<std::string> reversed(kTabOrder.rbegin(), kTabOrder.rend());
  // Shift+Tab from 编辑框1 first reaches 方式2, so the expected walk is 编辑框1 followed by the order
  // reversed.
  reversed.insert(reversed.begin(), "编辑框1");
  EXPECT_EQ(reversed, backward);
  // Tab inserted nothing into the boxes it passed.
  EXPECT_EQ(L"", windowText(control("编辑框1")));
  // 固定晶振 must still hold 24 after Tab passed through it twice.
  EXPECT_EQ(L"24", windowText(control("固定晶振")));
}

TEST_F(WindowTest, ArrowsMoveAmongTheRadioButtonsAndCheckTheOneReached) {
  focus("方式0");
  // Down from 方式2 wraps to 方式0 and Up from 方式0 wraps back to 方式2; Right moves like Down and Left
  // like Up.
  const std::pair<WORD, const char*> steps[] = {
      {VK_RIGHT, "方式1"}, {VK_DOWN, "方式2"}, {VK_DOWN, "方式0"}, {VK_UP, "方式2"}, {VK_LEFT, "方式1"}};
  for (const auto& [key, reached] : steps) {
    pressKey(key);
    EXPECT_EQ(reached, focusedName());
    // After each step exactly the reached button is checked and the other two are not.
    for (const char* radio : {"方式0", "方式1", "方式2"}) {
      EXPECT_EQ(radio == std::string(reached) ? BST_CHECKED : BST_UNCHECKED,
                SendMessageW(control(radio), BM_GETCHECK, 0, 0))
          << "after reaching " << reached;
    }
  }
  // A click checks one and unchecks the others; clicking it again changes nothing.
  click("方式2");
  click("方式2");
  EXPECT_EQ(BST_CHECKED, SendMessageW(control("方式2"), BM_GETCHECK, 0, 0));
  EXPECT_EQ(BST_UNCHECKED, SendMessageW(control("方式1"), BM_GETCHECK, 0, 0));
}

TEST_F(WindowTest, SpaceClicksTheFocusedButtonAndEnterClicksNothing) {
  focus("开始计算");
  // Enter on a focused push button must run no handler, while Space runs its clicked handler once.
  pressKey(VK_RETURN);
  EXPECT_TRUE(handlerLog().empty());
  pressKey(VK_SPACE);
  EXPECT_EQ((std::vector<std::string>{"onSearchStartClicked"}), handlerLog());
}

TEST_F(WindowTest, EnterChangesNoNumberBoxButBreaksTheResultsLine) {
  focus("起始晶振");
  // Enter leaves the number box at 23.5 and raises no text changed, but in the multi-line results
  // box it inserts CRLF.
  pressKey(VK_RETURN);
  EXPECT_EQ(L"23.5", windowText(control("起始晶振")));
  EXPECT_TRUE(handlerLog().empty());
  focus("编辑框1");
  typeText(L"1");
  pressKey(VK_RETURN);
  typeText(L"2");
  EXPECT_EQ(L"1\r\n2", windowText(control("编辑框1")));
}

TEST_F(WindowTest, FocusComesBackToTheLastControlWhenReactivated) {
  focus("中心");
  // Activating a visible popup takes activation and focus away from the main window, and
  // reactivating the main window must bring focus back.
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  SetActiveWindow(other);
  processPending();
  EXPECT_NE("中心", focusedName());
  SetActiveWindow(window->hwnd());
  processPending();
  EXPECT_EQ("中心", focusedName());
  DestroyWindow(other);
}

class EscapeTest : public WindowTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EscapeTest, EscClosesTheWindow) {
  focus(GetParam());
  pressKey(VK_ESCAPE);
  EXPECT_FALSE(window->isOpen());
  EXPECT_TRUE(handlerLog().empty());
}

// Tests are named by index because gtest names must be alphanumeric and the control names are
// Chinese.
INSTANTIATE_TEST_SUITE_P(FromEveryKind, EscapeTest,
                         ::testing::Values("编辑框1", "起始晶振", "开始计算", "方式1"),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace quenzar::testing
