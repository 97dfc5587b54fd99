// The tool window on the Windows API beside a main window, as the program
// has it: where its controls lie (at 96 and at 144 dots per inch), typing
// answers with the handlers' own lines, 复制 hands the code shown to the
// desktop, the keyboard, and the main window's system menu that opens it.

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "seam/control_names.h"
#include "seam/tool_window_names.h"
#include "support/tool_window_on_fakes.h"
#include "win32/application.h"
#include "window/tool_window_layout.h"
#include "window_fixture.h"

namespace quenzar::testing {
namespace {

using namespace tool;

class ToolWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      // What the handlers write on the fakes for the flow below; the fakes
      // attach themselves, so the fixture's desktop comes back after.
      ToolWindowOnFakes fakes;
      fakes.enter(kReloadCrystal, "11.0592");
      fakes.enter(kReloadDialect, "SDCC");
      expectedResults = fakes.text(kReloadResults);
      expectedCode = fakes.text(kReloadCode);
    }
    attachDesktop(&desktop);
    main = buildWindow(mainWindowLayout(), [](const EventBinding&) {});
    ASSERT_NE(main, nullptr);
    offerToolWindow(*main, tools);
    SendMessageW(main->hwnd(), WM_SYSCOMMAND, 0x0010, 0);  // the system menu's item
    ASSERT_NE(tools, nullptr);
    processPending();
  }
  void TearDown() override {
    tools.reset();
    main.reset();
    processPending();
  }

  HWND control(std::string_view name) const {
    HWND found = tools->handle(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  std::string focusedName() const {
    const Win32Control* focused = tools->control(GetFocus());
    return focused == nullptr ? "(none)" : std::string(focused->layout->name);
  }
  // GBK, as handlers read it.
  std::string shown(std::string_view box) const {
    return gbkFromWideForTest(windowText(tools->handle(box)));
  }

  FakeDesktop desktop;
  std::string expectedResults;
  std::string expectedCode;
  std::unique_ptr<Win32MainWindow> main;
  std::unique_ptr<Win32MainWindow> tools;
};

std::string show(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
         std::to_string(r.bottom - r.top);
}

// Every control of the layout has a window inside its parent's client
// area; no two of one parent overlap; every text (a label's, a button's,
// each item of a list beside its arrow, each tab's) fits in its control,
// in a font with a glyph for each of its characters (the code boxes' lines
// too).
TEST_F(ToolWindow, EveryControlLiesInsideItsParentWithItsTextAndNoneOverlap) {
  struct Placed {
    const ControlLayout* layout;
    HWND hwnd;
    RECT place;
  };
  std::vector<Placed> placed;
  for (const ControlLayout& entry : toolWindowLayout().controls) {
    SCOPED_TRACE(std::string(entry.name));
    const HWND hwnd = control(entry.name);
    if (hwnd == nullptr) continue;
    const HWND parent = entry.parent.empty() ? tools->hwnd() : tools->handle(entry.parent);
    EXPECT_EQ(parent, GetParent(hwnd));
    RECT place{};
    GetWindowRect(hwnd, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    RECT client{};
    GetClientRect(parent, &client);
    RECT common{};
    EXPECT_TRUE(IntersectRect(&common, &place, &client) && EqualRect(&common, &place))
        << show(place) << " in " << show(client);
    placed.push_back({&entry, hwnd, place});

    RECT inner{};
    GetClientRect(hwnd, &inner);
    switch (entry.kind) {
      case ControlKind::label:
      case ControlKind::button: {
        EXPECT_EQ(L"", missingGlyphs(hwnd, windowText(hwnd)));
        const SIZE text = textExtent(hwnd, windowText(hwnd));
        EXPECT_GE(inner.right, text.cx + (entry.kind == ControlKind::button ? 4 : 0)) << show(inner);
        EXPECT_GE(inner.bottom, text.cy) << show(inner);
        break;
      }
      case ControlKind::dropDown: {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(GetComboBoxInfo(hwnd, &info));
        for (const std::string_view item : entry.items) {
          EXPECT_EQ(L"", missingGlyphs(hwnd, wide(item)));
          const SIZE text = textExtent(hwnd, wide(item));
          EXPECT_GE(info.rcItem.right - info.rcItem.left, text.cx) << item;
          EXPECT_GE(info.rcItem.bottom - info.rcItem.top, text.cy) << item;
        }
        // The closed list keeps its row's height.
        EXPECT_EQ(tools->scaled(entry.height), place.bottom - place.top);
        break;
      }
      case ControlKind::pages: {
        const int tabs = TabCtrl_GetItemCount(hwnd);
        EXPECT_EQ(4, tabs);
        for (int i = 0; i < tabs; ++i) {
          wchar_t caption[32] = {};
          TCITEMW item{};
          item.mask = TCIF_TEXT;
          item.pszText = caption;
          item.cchTextMax = 32;
          SendMessageW(hwnd, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
          RECT tab{};
          TabCtrl_GetItemRect(hwnd, i, &tab);
          EXPECT_EQ(L"", missingGlyphs(hwnd, caption));
          const SIZE text = textExtent(hwnd, caption);
          EXPECT_GE(tab.right - tab.left, text.cx) << i;
          EXPECT_GE(tab.bottom - tab.top, text.cy) << i;
        }
        break;
      }
      case ControlKind::codeBox: {
        // Line ends are no glyphs of a font.
        std::wstring lines = windowText(hwnd);
        std::erase_if(lines, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
        EXPECT_FALSE(lines.empty()) << "every page answers its initial inputs";
        EXPECT_EQ(L"", missingGlyphs(hwnd, lines));
        break;
      }
      default:
        break;
    }
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      if (placed[i].layout->parent != placed[j].layout->parent) continue;
      if (placed[i].layout->kind == ControlKind::page) continue;  // one shown at a time
      RECT common{};
      EXPECT_FALSE(IntersectRect(&common, &placed[i].place, &placed[j].place))
          << placed[i].layout->name << " " << show(placed[i].place) << " and " << placed[j].layout->name << " "
          << show(placed[j].place);
    }
  }
}

// Typing and choosing give the lines the handlers write on the fakes, the
// main window's handlers still act on the main window, and 复制 hands
// the code shown to the desktop.
TEST_F(ToolWindow, AnswersAsTheUserTypesWithTheHandlersLinesAndCopiesTheCode) {
  SetFocus(control(kReloadCrystal));
  SendMessageW(control(kReloadCrystal), EM_SETSEL, 0, -1);
  typeText(L"11.0592x");  // the letter does not go in
  EXPECT_EQ(L"11.0592", windowText(control(kReloadCrystal)));
  SetFocus(control(kReloadDialect));
  pressKey(VK_DOWN);
  EXPECT_EQ(expectedResults, shown(kReloadResults));
  EXPECT_EQ(expectedCode, shown(kReloadCode));
  EXPECT_NE(std::string::npos, shown(kReloadCode).find("__interrupt"));
  EXPECT_EQ(gbk("23.5"), getText(control::kStartCrystal));

  SendMessageW(control(kReloadCopy), BM_CLICK, 0, 0);
  processPending();
  ASSERT_EQ(1u, desktop.copied.size());
  EXPECT_EQ(shown(kReloadCode), desktop.copied[0]);
  EXPECT_TRUE(desktop.boxes.empty());
}

// Tab walks the page shown, Enter moves on from a box or a list,
// Ctrl+Tab turns the page, Esc closes this window only; the menu item
// opens it again.
TEST_F(ToolWindow, KeyboardWalksThePageTurnsItAndEscClosesThisWindowOnly) {
  EXPECT_EQ("初值晶振", focusedName());
  std::vector<std::string> visited{focusedName()};
  for (int i = 0; i < 9; ++i) {
    pressKey(VK_TAB);
    visited.push_back(focusedName());
  }
  EXPECT_EQ((std::vector<std::string>{"初值晶振", "初值问法", "初值数值", "初值方式", "初值时钟", "初值方言",
                                      "初值复制", "初值结果", "初值代码", "初值晶振"}),
            visited);
  pressKey(VK_RETURN);
  EXPECT_EQ("初值问法", focusedName());
  pressKey(VK_RETURN);
  EXPECT_EQ("初值数值", focusedName());

  pressKey(VK_TAB, VK_CONTROL);
  EXPECT_EQ(1, TabCtrl_GetCurSel(control(kPages)));
  EXPECT_TRUE(IsWindowVisible(control(kBaudPage)));
  EXPECT_FALSE(IsWindowVisible(control(kReloadPage)));
  EXPECT_EQ("波特率晶振", focusedName());
  pressKey(VK_TAB, VK_SHIFT);
  EXPECT_EQ("波特率代码", focusedName());

  pressKey(VK_ESCAPE);
  EXPECT_FALSE(tools->isOpen());
  EXPECT_TRUE(main->isOpen());
  SendMessageW(main->hwnd(), WM_SYSCOMMAND, 0x0010, 0);
  ASSERT_NE(tools, nullptr);
  EXPECT_TRUE(tools->isOpen());

  // The menu's item, as the user reads it.
  const HMENU menu = GetSystemMenu(main->hwnd(), FALSE);
  wchar_t item[32] = {};
  GetMenuStringW(menu, 0x0010, item, 32, MF_BYCOMMAND);
  EXPECT_EQ(wide("定时器工具(&T)"), item);
}

}  // namespace
}  // namespace quenzar::testing
