// The results box on the virtual display under wine, with input through
// the system's input queue (SendInput) and another window on the
// clipboard: a large run shows its last line when the completion box comes
// up; right after that box the window answers a click and a typed digit,
// having laid out no more than it shows; an edit typed between appends is
// kept and saved; Chinese text pasted from the clipboard is saved as GBK,
// and what the box copies reaches the clipboard converted.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "box/text_box.h"
#include "seam/control_access.h"
#include "support/result_text.h"
#include "win32/results_box.h"
#include "win32/win32_desktop.h"
#include "window_fixture.h"

namespace quenzar::testing {
using namespace quenzar::win32;
namespace {

// The pixels of a rectangle of a device context.
std::vector<DWORD> pixelsOf(HDC from, const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  const HDC dc = CreateCompatibleDC(from);
  const HBITMAP bitmap = CreateCompatibleBitmap(from, width, height);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, width, height, from, area.left, area.top, SRCCOPY);
  SelectObject(dc, old);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<DWORD> pixels(static_cast<std::size_t>(width) * height);
  GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

std::string readFile(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "(cannot read)";
  std::string bytes(static_cast<std::size_t>(GetFileSize(file, nullptr)), '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

std::wstring temporaryPath(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + L"quenzar-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
}

// What a check sees while the real completion box is on screen, the box
// then closed by its OK button from a timer on the box's own loop.
std::function<void()>* whileBoxShown = nullptr;

BOOL CALLBACK closeCompletionBox(HWND hwnd, LPARAM) {
  if (windowText(hwnd) != wide("花费时间") || !IsWindowVisible(hwnd)) return TRUE;
  if (whileBoxShown != nullptr && *whileBoxShown) (*whileBoxShown)();
  PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
  return FALSE;
}

void CALLBACK lookForCompletionBox(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), closeCompletionBox, 0);
}

class ResultsBoxTest : public RunWindowTest {
 protected:
  void SetUp() override {
    RunWindowTest::SetUp();
    results = ResultsBox::of(control("编辑框1"));
    ASSERT_NE(nullptr, results);
  }
  // 1001 crystals with every timer value a hit, 256,256 lines, with the
  // real completion box.
  void runLargeSearch(std::function<void()> check = {}) {
    setText("起始晶振", "23.5");
    setText("结束晶振", "23.6");
    setText("下限", "0");
    setText("上限", "1e9");
    Win32Desktop real;
    attachDesktop(&real);
    whileBoxShown = &check;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, lookForCompletionBox);
    click("开始计算");
    KillTimer(nullptr, timer);
    whileBoxShown = nullptr;
    attachDesktop(&desktop);
    ASSERT_EQ(256256u + 1u, results->box().lineCount());
  }

  ResultsBox* results = nullptr;
};

// What the screen shows of the box's left side (clear of the completion
// box in the middle) is what the box draws, and it draws the end of the
// text: the last line above the empty one that the caret is on.
TEST_F(ResultsBoxTest, LargeRunShowsItsLastLineWhenTheCompletionBoxComesUp) {
  bool checked = false;
  runLargeSearch([&] {
    checked = true;
    const std::vector<ShownRow> rows = results->box().shownRows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(gbk("晶振频率:23.6000MHz  定时器值:0  输出频率:3.8411KHz"), rows[rows.size() - 2].text);
    EXPECT_EQ("", rows.back().text);
    SCROLLINFO bar{};
    bar.cbSize = sizeof(bar);
    bar.fMask = SIF_ALL;
    GetScrollInfo(results->hwnd(), SB_VERT, &bar);
    EXPECT_EQ(bar.nMax - static_cast<int>(bar.nPage) + 1, bar.nPos);
    // The rows above the caret's, on screen as the box draws them.
    RECT client{};
    GetClientRect(results->hwnd(), &client);
    const RECT strip{0, 0, 80, kTextMarginTop + rows.back().y};
    POINT corner{0, 0};
    ClientToScreen(results->hwnd(), &corner);
    const HDC screen = GetDC(nullptr);
    const std::vector<DWORD> onScreen =
        pixelsOf(screen, {corner.x, corner.y, corner.x + strip.right, corner.y + strip.bottom});
    ReleaseDC(nullptr, screen);
    const HDC window = GetDC(results->hwnd());
    const HDC drawn = CreateCompatibleDC(window);
    const HBITMAP bitmap = CreateCompatibleBitmap(window, client.right, client.bottom);
    const HGDIOBJ old = SelectObject(drawn, bitmap);
    SendMessageW(results->hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(drawn), PRF_CLIENT);
    const std::vector<DWORD> printed = pixelsOf(drawn, strip);
    SelectObject(drawn, old);
    DeleteObject(bitmap);
    DeleteDC(drawn);
    ReleaseDC(results->hwnd(), window);
    EXPECT_TRUE(onScreen == printed) << "the screen shows something else than the box draws";
  });
  EXPECT_TRUE(checked);
}

// Right after the completion box is closed, a click in the box and a digit
// typed into 固定晶振 are taken, and nothing of the run has been laid out
// beyond the rows in view.
TEST_F(ResultsBoxTest, WindowAnswersAClickAndATypedDigitRightAfterTheBoxIsClosed) {
  runLargeSearch();
  const auto shown = static_cast<std::uint64_t>(results->box().shownRows().size());
  const std::uint64_t laidOut = results->box().linesLaidOut();
  EXPECT_LT(laidOut, 8 * shown) << "the run laid out more than a few screens of its lines";
  clickAt(results->hwnd(), {30, 5});  // the first row in view
  EXPECT_LT(results->box().caret(), results->box().size());
  clickAt(control("固定晶振"), {60, 10});
  pressKey('5');
  EXPECT_EQ("245", getText("固定晶振"));
  EXPECT_LT(results->box().linesLaidOut() - laidOut, 4 * shown);
}

// A note typed into the results between appends stays where it was typed;
// the next lines go to the end; the save writes all of it.
TEST_F(ResultsBoxTest, EditTypedBetweenAppendsIsKeptAndSaved) {
  click("开始计算1");  // 方式0: 256 lines, the end in view
  const std::vector<std::string> lines = linesOf(getText("编辑框1"));
  ASSERT_EQ(256u, lines.size());
  clickAt(results->hwnd(), {30, 5});
  pressKey(VK_HOME, VK_CONTROL);
  pressKey(VK_DOWN);
  pressKey(VK_HOME);
  typeText(L"note ");
  ASSERT_TRUE(controls().appendToEnd("编辑框1", gbk("下一行\r\n")));

  Win32Desktop real;
  desktop.realFiles = &real;
  const std::wstring path = temporaryPath(L"kept.txt");
  const std::u16string path16(path.begin(), path.end());
  desktop.answers = {ChosenFile{path16, "(path)"}};
  click("保存结果");
  std::string expected = lines[0] + "note ";
  for (std::size_t i = 1; i < lines.size(); ++i) expected += lines[i];
  expected += gbk("下一行\r\n");
  EXPECT_TRUE(readFile(path) == expected);
  EXPECT_EQ(expected, getText("编辑框1"));
  DeleteFileW(path.c_str());
}

// Another window's Chinese text pasted with Ctrl+V: GBK in the box and the
// file, its line break CR LF, its emoji "?" for each UTF-16 unit. And what
// the box copies reaches the clipboard converted when another window asks.
TEST_F(ResultsBoxTest, ChineseTextPastedFromTheClipboardIsSaved) {
  const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(OpenClipboard(other));
  EmptyClipboard();
  const std::wstring pasted = wide("备注：晶振\n第二行😀");
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (pasted.size() + 1) * sizeof(wchar_t));
  std::copy_n(pasted.c_str(), pasted.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();

  clickAt(results->hwnd(), {30, 5});
  pressKey('V', VK_CONTROL);
  const std::string expected = gbk("备注：晶振\r\n第二行") + "??";
  EXPECT_EQ(expected, getText("编辑框1"));
  Win32Desktop real;
  desktop.realFiles = &real;
  const std::wstring path = temporaryPath(L"pasted.txt");
  desktop.answers = {ChosenFile{std::u16string(path.begin(), path.end()), "(path)"}};
  click("保存结果");
  EXPECT_EQ(expected, readFile(path));
  DeleteFileW(path.c_str());

  clickAt(results->hwnd(), {30, 5});
  pressKey('A', VK_CONTROL);
  pressKey('C', VK_CONTROL);
  EXPECT_EQ(results->hwnd(), GetClipboardOwner());
  ASSERT_TRUE(OpenClipboard(other));
  std::wstring copied;
  if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    copied = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  EXPECT_EQ(wide("备注：晶振\r\n第二行??"), copied);
  DestroyWindow(other);
}

}  // namespace
}  // namespace quenzar::testing
