// The crystal search, the output table and the band update through the real
// window with the program's own handlers; the results held byte for byte
// against the text the same runs give in the Linux window.

#include <windows.h>
#include <commctrl.h>

#include <cstdint>

#include "seam/control_access.h"
#include "seam/control_names.h"
#include "support/result_text.h"
#include "win32/win32_desktop.h"
#include "window_fixture.h"

namespace quenzar::testing {
using namespace quenzar::win32;
namespace {

// Counts the texts handed to a window's caption.
LRESULT CALLBACK countCaptions(HWND hwnd, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR count) {
  if (message == WM_SETTEXT) ++*reinterpret_cast<int*>(count);
  return DefSubclassProc(hwnd, message, w, l);
}

using SearchRun = RunWindowTest;

class ResultsTest : public RunWindowTest, public ::testing::WithParamInterface<ExpectedRun> {};

TEST_P(ResultsTest, BoxHoldsTheLinuxWindowsTextByteForByte) {
  const ExpectedRun& expected = GetParam();
  click(expected.mode);
  int captions = 0;
  SetWindowSubclass(window->hwnd(), countCaptions, 7, reinterpret_cast<DWORD_PTR>(&captions));
  click(expected.start);
  RemoveWindowSubclass(window->hwnd(), countCaptions, 7);
  const std::string text = getText("编辑框1");
  expectRunText(text, expected);
  // The box shows the same text (UTF-16 of the GBK bytes).
  EXPECT_EQ(wideFromGbkForTest(text), windowText(control("编辑框1")));
  // The run ends with its completion text in the title and the caption.
  ASSERT_EQ(1u, desktop.boxes.size());
  EXPECT_EQ(gbk("完成，共花费了0秒！"), desktop.boxes[0].gbkText);
  EXPECT_EQ(gbk("花费时间"), desktop.boxes[0].gbkTitle);
  EXPECT_EQ(gbk("完成，共花费了0秒！"), getText(kMainWindow));
  EXPECT_EQ(wide("完成，共花费了0秒！"), windowText(window->hwnd()));
  // The search sets 10,002 titles; the caption took only some of them.
  if (expected.start == std::string("开始计算")) {
    EXPECT_LT(captions, 1000);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ResultsTest,
    ::testing::Values(kDefaultSearch, kMode2Table),
    [](const auto& info) { return info.index == 0 ? "DefaultSearch" : "Mode2Table"; });

TEST_F(SearchRun, RunReplacesWhatTheUserTypedAndSelected) {
  focus("编辑框1");
  typeText(L"typed");
  SendMessageW(control("编辑框1"), EM_SETSEL, 1, 3);
  click("方式0");
  click("开始计算1");
  const std::vector<std::string> lines = linesOf(getText("编辑框1"));
  ASSERT_EQ(256u, lines.size());
  EXPECT_EQ(gbk("晶振频率:24.0000MHz  定时器值:255  输出频率:1000.0000KHz\r\n"), lines.front());
  EXPECT_EQ(14081u, getText("编辑框1").size());
}

TEST_F(SearchRun, TypedBandInputsUpdateBothLimits) {
  focus("中心");
  SendMessageW(control("中心"), EM_SETSEL, 0, -1);
  pressKey(VK_BACK);
  typeText(L"40");
  EXPECT_EQ("40.01", getText("上限"));
  EXPECT_EQ("39.99", getText("下限"));
  setText("误差", "0.5");
  EXPECT_EQ(L"40.20", windowText(control("上限")));
  EXPECT_EQ(L"39.80", windowText(control("下限")));
}

// The real completion box: task-modal with no owner, OK only, and the
// completion text already in the caption when it opens.
struct SeenBox {
  HWND box = nullptr;
  std::wstring text, caption;
  bool mainEnabled = true;
  LONG_PTR style = 0;
};
SeenBox* seen = nullptr;

BOOL CALLBACK findBox(HWND hwnd, LPARAM) {
  if (windowText(hwnd) != wide("花费时间")) return TRUE;
  seen->box = hwnd;
  return FALSE;
}

void CALLBACK closeBox(HWND main, UINT, UINT_PTR timer, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), findBox, 0);
  if (seen->box == nullptr) return;
  KillTimer(main, timer);
  seen->text = windowText(GetDlgItem(seen->box, 0xFFFF));
  seen->caption = windowText(main);
  seen->mainEnabled = IsWindowEnabled(main);
  seen->style = GetWindowLongPtrW(seen->box, GWL_STYLE);
  PostMessageW(seen->box, WM_COMMAND, IDOK, 0);
}

TEST_F(SearchRun, RealCompletionBoxDisablesTheWindowAndShowsTheCaptionFirst) {
  Win32Desktop real;
  attachDesktop(&real);
  SeenBox box;
  seen = &box;
  SetTimer(window->hwnd(), 1, 10, closeBox);
  click("开始计算1");
  attachDesktop(&desktop);
  ASSERT_NE(nullptr, box.box);
  EXPECT_TRUE(box.text.starts_with(wide("完成，共花费了")));
  EXPECT_EQ(box.text, box.caption);
  EXPECT_FALSE(box.mainEnabled);
  EXPECT_TRUE(IsWindowEnabled(window->hwnd()));
  EXPECT_FALSE(IsWindow(box.box));
}

}  // namespace
}  // namespace quenzar::testing
