// The window as built: places in the parents' client areas, texts, frame,
// fonts, colours, and digits fitted to the numeric boxes.

#include <algorithm>

#include "window_fixture.h"

namespace quenzar::testing {
namespace {

RECT placeInParent(HWND hwnd) {
  RECT place{};
  GetWindowRect(hwnd, &place);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// The colours a control is drawn in, as the window answers its parent's
// colour message.
struct Drawn {
  COLORREF text, back, brush;
};
Drawn drawnColours(HWND control, UINT message) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(GetParent(control), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  LOGBRUSH info{};
  GetObjectW(brush, sizeof(info), &info);
  const Drawn drawn{GetTextColor(dc), GetBkColor(dc), info.lbColor};
  DeleteDC(dc);
  return drawn;
}

LOGFONTW fontOf(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
  return font;
}

int lineHeight(HWND control) { return textExtent(control).cy; }
int textWidth(HWND control) { return textExtent(control).cx; }

TEST_F(WindowTest, OpensWithTheLayoutTextsAndStatesAndNoHandlerRun) {
  EXPECT_EQ(wide("Quenzar-单片机辅助工具"), windowText(window->hwnd()));
  // Created is the only event of building; the band texts stay as laid out.
  EXPECT_TRUE(handlerLog().empty());
  EXPECT_EQ(L"40.1", windowText(control("上限")));
  EXPECT_EQ(L"39.9", windowText(control("下限")));
  EXPECT_EQ(L"", windowText(control("编辑框1")));
  EXPECT_EQ(wide("允许误差±%："), windowText(control("标签9")));
  EXPECT_EQ(wide("已知晶振寻找可输出频率："), windowText(control("分组框2")));
  EXPECT_EQ(wide("保存结果"), windowText(control("保存结果1")));
  const std::pair<const char*, LRESULT> radios[] = {
      {"方式0", BST_CHECKED}, {"方式1", BST_UNCHECKED}, {"方式2", BST_UNCHECKED}};
  for (const auto& [name, state] : radios) {
    EXPECT_EQ(state, SendMessageW(control(name), BM_GETCHECK, 0, 0)) << name;
  }
  EXPECT_EQ(nullptr, window->handle("通用对话框1"));  // a holder of settings only
}

TEST_F(WindowTest, ControlsSitInTheirParentsAtTheirLayoutPlacesAboveLaterOnes) {
  HWND previous = nullptr;
  for (const ControlLayout& entry : mainWindowLayout().controls) {
    if (entry.kind == ControlKind::fileDialog) continue;
    HWND hwnd = control(entry.name);
    const HWND parent = entry.parent.empty() ? window->hwnd() : control(entry.parent);
    EXPECT_EQ(parent, GetParent(hwnd)) << entry.name;
    const RECT place = placeInParent(hwnd);
    EXPECT_TRUE(IsWindowVisible(hwnd)) << entry.name;
    if (entry.kind == ControlKind::label) {
      // Grown to its text around the same centre line, never shrunk.
      EXPECT_EQ(entry.left, place.left) << entry.name;
      EXPECT_GE(place.right - place.left, entry.width) << entry.name;
      EXPECT_LE(std::abs((place.top + place.bottom) - (2 * entry.top + entry.height)), 1) << entry.name;
      continue;
    }
    EXPECT_EQ(entry.left, place.left) << entry.name;
    EXPECT_EQ(entry.top, place.top) << entry.name;
    EXPECT_EQ(entry.width, place.right - place.left) << entry.name;
    EXPECT_EQ(entry.height, place.bottom - place.top) << entry.name;
    // Earlier in the list lies above among siblings.
    if (previous != nullptr && GetParent(previous) == parent) {
      bool below = false;
      for (HWND w = GetWindow(previous, GW_HWNDNEXT); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        below = below || w == hwnd;
      }
      EXPECT_TRUE(below) << entry.name << " lies above the control before it";
    }
    previous = hwnd;
  }
  const RECT radio = placeInParent(control("方式2"));
  EXPECT_EQ(88, radio.left);
  EXPECT_EQ(112, radio.top);
}

TEST_F(WindowTest, WindowIsFixedCentredWithCaptionCloseBoxAndIcon) {
  RECT outer{};
  GetWindowRect(window->hwnd(), &outer);
  EXPECT_EQ(427, outer.right - outer.left);
  EXPECT_EQ(402, outer.bottom - outer.top);
  EXPECT_EQ((GetSystemMetrics(SM_CXSCREEN) - 427) / 2, outer.left);
  EXPECT_EQ((GetSystemMetrics(SM_CYSCREEN) - 402) / 2, outer.top);
  const LONG_PTR style = GetWindowLongPtrW(window->hwnd(), GWL_STYLE);
  EXPECT_EQ(WS_CAPTION | WS_SYSMENU, style & (WS_CAPTION | WS_SYSMENU));
  EXPECT_EQ(0, style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  // The system menu keeps Move and Close.
  const HMENU menu = GetSystemMenu(window->hwnd(), FALSE);
  EXPECT_FALSE(GetMenuState(menu, SC_MOVE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
  EXPECT_FALSE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
  EXPECT_NE(0, GetClassLongPtrW(window->hwnd(), GCLP_HICON));
  EXPECT_NE(0, GetClassLongPtrW(window->hwnd(), GCLP_HICONSM));
  EXPECT_TRUE(IsWindowVisible(window->hwnd()));
}

// The rows of a box that hold the green of its digits, as the screen shows them.
std::pair<int, int> inkRows(HWND box) {
  RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RECT client{};
  GetClientRect(box, &client);
  const HDC dc = GetDC(box);
  int first = -1;
  int last = -1;
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) {
      if (GetPixel(dc, x, y) == RGB(0, 255, 0)) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  ReleaseDC(box, dc);
  if (first < 0) return {-1, -1};
  // Rows free of ink above and below, counted in the whole box.
  POINT origin{0, 0};
  MapWindowPoints(box, GetParent(box), &origin, 1);
  const RECT place = placeInParent(box);
  const int top = origin.y - place.top;
  return {top + first, (place.bottom - place.top) - (top + last + 1)};
}

TEST_F(WindowTest, NumberBoxesAreBoldGreenOnBlackCentredAndTheirDigitsFitTheBox) {
  SetFocus(nullptr);  // no caret in any box
  processPending();
  for (const char* name : {"固定晶振", "误差", "中心", "结束晶振", "步进", "起始晶振", "上限", "下限"}) {
    SCOPED_TRACE(name);
    HWND box = control(name);
    const LOGFONTW font = fontOf(box);
    EXPECT_EQ(wide("宋体"), std::wstring(font.lfFaceName));
    EXPECT_EQ(FW_BOLD, font.lfWeight);
    EXPECT_EQ(GB2312_CHARSET, font.lfCharSet);
    const Drawn drawn = drawnColours(box, WM_CTLCOLOREDIT);
    EXPECT_EQ(RGB(0, 255, 0), drawn.text);
    EXPECT_EQ(RGB(0, 0, 0), drawn.back);
    EXPECT_EQ(RGB(0, 0, 0), drawn.brush);
    const LONG_PTR style = GetWindowLongPtrW(box, GWL_STYLE);
    EXPECT_TRUE(style & ES_CENTER);
    EXPECT_FALSE(style & ES_MULTILINE);
    EXPECT_TRUE(GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // The box keeps its row; the font is at most the layout's 20 pixels and
    // its line fits between the edges of the lowest box, 20 high.
    const ControlLayout* entry = findControl(mainWindowLayout(), name);
    const RECT place = placeInParent(box);
    EXPECT_EQ(entry->height, place.bottom - place.top);
    EXPECT_GE(font.lfHeight, -20);
    EXPECT_LE(lineHeight(box), 20 - 2 * GetSystemMetrics(SM_CYEDGE));
    // The digits whole, in the middle of the box.
    RECT client{};
    GetClientRect(box, &client);
    EXPECT_LE(textWidth(box), client.right);
    const auto [above, below] = inkRows(box);
    ASSERT_GE(above, 0);
    EXPECT_LE(std::abs(above - below), 1) << above << " above, " << below << " below";
  }
  // All boxes of the one font show their digits alike.
  EXPECT_EQ(fontOf(control("误差")).lfHeight, fontOf(control("步进")).lfHeight);
}

TEST_F(WindowTest, RowsAboveAndBelowTheCentredLineTakeClicksAsTheBox) {
  HWND box = control("误差");  // 24 high: its line is centred in it
  RECT outer{};
  GetWindowRect(box, &outer);
  RECT client{};
  GetClientRect(box, &client);
  MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const int edge = GetSystemMetrics(SM_CYEDGE);
  ASSERT_GT(client.top, outer.top + edge) << "no rows above the line";
  const int x = (outer.left + outer.right) / 2;
  EXPECT_EQ(HTCLIENT, SendMessageW(box, WM_NCHITTEST, 0, MAKELPARAM(x, outer.top + edge)));
  EXPECT_EQ(HTCLIENT, SendMessageW(box, WM_NCHITTEST, 0, MAKELPARAM(x, outer.bottom - edge - 1)));
  EXPECT_NE(HTCLIENT, SendMessageW(box, WM_NCHITTEST, 0, MAKELPARAM(x, outer.top)));  // the edge itself
}

TEST_F(WindowTest, ResultsBoxAndCaptionsUseTheChineseGuiFaceAndColours) {
  HWND results = control("编辑框1");
  const LONG_PTR style = GetWindowLongPtrW(results, GWL_STYLE);
  EXPECT_EQ(ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, style & (ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL));
  EXPECT_FALSE(style & (ES_READONLY | WS_HSCROLL | ES_AUTOHSCROLL));
  // No limit of its own: 0 gave the platform's largest.
  EXPECT_GE(static_cast<unsigned long long>(SendMessageW(results, EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEull);
  const Drawn drawn = drawnColours(results, WM_CTLCOLOREDIT);
  EXPECT_EQ(RGB(0, 0, 0), drawn.text);
  EXPECT_EQ(RGB(255, 255, 255), drawn.back);
  // In place of the desktop's default GUI font, one Chinese face for all:
  // 宋体 at 12 pixels, in the GB2312 set, on these desktops.
  const auto guiFont = SendMessageW(control("标签1"), WM_GETFONT, 0, 0);
  EXPECT_NE(reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)), guiFont);
  const LOGFONTW face = fontOf(control("标签1"));
  EXPECT_EQ(wide("宋体"), std::wstring(face.lfFaceName));
  EXPECT_EQ(-12, face.lfHeight);
  EXPECT_EQ(GB2312_CHARSET, face.lfCharSet);
  for (const char* name : {"编辑框1", "分组框1", "开始计算", "方式0"}) {
    EXPECT_EQ(guiFont, SendMessageW(control(name), WM_GETFONT, 0, 0)) << name;
  }
  // Between its controls a group box shows the face colour.
  for (const char* name : {"分组框1", "分组框2"}) {
    RedrawWindow(control(name), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const HDC dc = GetDC(control(name));
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), GetPixel(dc, 84, 45)) << name;
    ReleaseDC(control(name), dc);
  }
  for (const char* name : {"标签7", "方式1", "分组框2"}) {
    const Drawn face = drawnColours(control(name), WM_CTLCOLORSTATIC);
    EXPECT_EQ(RGB(0, 0, 0), face.text) << name;
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), face.back) << name;
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), face.brush) << name;
  }
}

}  // namespace
}  // namespace quenzar::testing
