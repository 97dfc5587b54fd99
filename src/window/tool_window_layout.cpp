/*
 * Builds the tool window's layout as constant data: a set of pages holding four pages, each with a
 * row of labelled inputs over a results box, a dialect drop-down with a 复制 button, and a code box.
 * Helpers fix what the pages share, and a macro spells each page's lower half from a name prefix
 * and a Tab base. Every input of a page, and its dialect drop-down, binds text changes to that
 * page's one handler, and 复制 binds clicks to that page's copy handler.
 */
#include "window/tool_window_layout.h"

#include <array>

#include "handlers/tool_handlers.h"
#include "seam/tool_window_names.h"
#include "window/number_box.h"

namespace quenzar {
namespace {

using namespace tool;
using K = ControlKind;

// Result lines and code: kept whole, in the Song face whose Latin letters
// all take half a Chinese character, so the code's columns line up.
constexpr EditBoxSettings kCodeText{
    .multiLine = true,
    .verticalScrollBar = true,
    .align = TextAlign::left,
    .textColour = {0, 0, 0},
    .backColour = {255, 255, 255},
    .font = {.face = "宋体", .pixelHeight = 12, .bold = false},
    .typedCharacters = {},
};

// Nine bindings: the window's created event, one text-changed handler per page and one copy
// handler per page.
constexpr std::array kCreated{QUENZAR_BIND(ControlEvent::created, onToolWindowCreated)};
constexpr std::array kReloadAsked{QUENZAR_BIND(ControlEvent::textChanged, onReloadAsked)};
constexpr std::array kBaudAsked{QUENZAR_BIND(ControlEvent::textChanged, onBaudAsked)};
constexpr std::array kTimer2Asked{QUENZAR_BIND(ControlEvent::textChanged, onTimer2Asked)};
constexpr std::array kDelayAsked{QUENZAR_BIND(ControlEvent::textChanged, onDelayAsked)};
constexpr std::array kReloadCopied{QUENZAR_BIND(ControlEvent::clicked, onReloadCopyClicked)};
constexpr std::array kBaudCopied{QUENZAR_BIND(ControlEvent::clicked, onBaudCopyClicked)};
constexpr std::array kTimer2Copied{QUENZAR_BIND(ControlEvent::clicked, onTimer2CopyClicked)};
constexpr std::array kDelayCopied{QUENZAR_BIND(ControlEvent::clicked, onDelayCopyClicked)};

// Every page: labels at 8, inputs at 24 (one row across the page), the
// results from 68, the code's row at 206 and the code from 234. Tab goes
// through a page's inputs left to right, then the dialect, 复制, the
// results and the code; each page's keys lie in a tens of their own.
constexpr int kInputTop = 24;

// Labels are 12 high and skip Tab; the top labels of every page sit at 8, so they end at 20, four
// pixels above the inputs at 24.
constexpr ControlLayout label(std::string_view name, std::string_view page, int left, int top, int width,
                              std::string_view caption) {
  return {.kind = K::label, .name = name, .left = left, .top = top, .width = width, .height = 12,
          .parent = page, .tabStop = false, .text = caption};
}

// Every number box lies on the input row at 24 and is 20 high, so its centre line is 34; its Tab
// key is given explicitly, smaller first.
constexpr ControlLayout numberBox(std::string_view name, std::string_view page, int left, int width,
                                  int tabOrder, std::string_view text, std::span<const EventBinding> bindings) {
  return {.kind = K::editBox, .name = name, .left = left, .top = kInputTop, .width = width, .height = 20,
          .parent = page, .tabOrder = tabOrder, .bindings = bindings, .text = text, .edit = kNumberBox};
}

// On the input row drop-downs are placed at kInputTop - 1 = 23 and are 22 high, so their centre is
// 23 + 11 = 34, the same as a number box's 24 + 10. With no chosen item the first item is shown,
// so items must not be empty; a chosen text must match one item exactly or checkLayout rejects the
// layout.
constexpr ControlLayout dropDown(std::string_view name, std::string_view page, int left, int top, int width,
                                 int tabOrder, std::span<const std::string_view> items,
                                 std::span<const EventBinding> bindings, std::string_view chosen = {}) {
  return {.kind = K::dropDown, .name = name, .left = left, .top = top, .width = width, .height = 22,
          .parent = page, .tabOrder = tabOrder, .bindings = bindings,
          .text = chosen.empty() ? items.front() : chosen, .items = items};
}

// Code boxes run from 8 to 688 of the page's 692, take kCodeText and carry no bindings, as no
// event is allowed on the codeBox kind by checkLayout.
constexpr ControlLayout codeBox(std::string_view name, std::string_view page, int top, int height, int tabOrder) {
  return {.kind = K::codeBox, .name = name, .left = 8, .top = top, .width = 680, .height = height,
          .parent = page, .tabOrder = tabOrder, .edit = kCodeText};
}

// 复制 sits at 616 with width 72, so it ends at 688 with the code box's right edge; top 205 and
// height 24 give centre 217, the same as the dialect drop-down (206 + 11) and the code label (211
// + 6).
constexpr ControlLayout copyButton(std::string_view name, std::string_view page, int tabOrder,
                                   std::span<const EventBinding> bindings) {
  return {.kind = K::button, .name = name, .left = 616, .top = 205, .width = 72, .height = 24, .parent = page,
          .tabOrder = tabOrder, .bindings = bindings, .text = "复制"};
}

// Each page is 692 by 448 from its own corner inside the set of pages, which is 702 by 476; its
// parent is always kPages, which checkLayout requires of a page.
constexpr ControlLayout page(std::string_view name, std::string_view caption) {
  return {.kind = K::page, .name = name, .left = 0, .top = 0, .width = 692, .height = 448, .parent = kPages,
          .tabStop = false, .text = caption};
}

// The lower half of a page: results, the code's dialect and 复制, the code.
#define QUENZAR_TOOL_PAGE_BOTTOM(prefix, page, base, asked, copied)                              \
  label(prefix "标签结果", page, 8, 52, 60, "结果："), codeBox(prefix "结果", page, 68, 130, base + 8), \
      label(prefix "标签代码", page, 8, 211, 44, "代码："),                                        \
      dropDown(prefix "方言", page, 56, 206, 104, base + 6, kDialectItems, asked),                  \
      copyButton(prefix "复制", page, base + 7, copied), codeBox(prefix "代码", page, 234, 204, base + 9)

// Tab keys run base + 1 to base + 5 for a page's inputs, then base + 6 dialect, + 7 复制, + 8
// results and + 9 code, with bases 0, 10, 20 and 30; keys need only be ordered, so gaps such as 34
// change nothing. The macro joins prefix and suffix as adjacent literals, so the prefix must be a
// string literal, giving names such as 初值结果 and 初值代码.
constexpr std::array kControls{
    // 初值
    label("初值标签1", kReloadPage, 8, 8, 80, "晶振MHz："),
    numberBox(kReloadCrystal, kReloadPage, 8, 80, 1, "12", kReloadAsked),
    label("初值标签2", kReloadPage, 100, 8, 120, "想要的："),
    dropDown(kReloadAsk, kReloadPage, 100, kInputTop - 1, 120, 2, kAskItems, kReloadAsked, "溢出间隔 ms"),
    label("初值标签3", kReloadPage, 232, 8, 96, "数值："),
    numberBox(kReloadValue, kReloadPage, 232, 96, 3, "1", kReloadAsked),
    label("初值标签4", kReloadPage, 340, 8, 160, "计数方式："),
    dropDown(kReloadMode, kReloadPage, 340, kInputTop - 1, 160, 4, kModeItems, kReloadAsked),
    label("初值标签5", kReloadPage, 512, 8, 96, "机器周期："),
    dropDown(kReloadClocks, kReloadPage, 512, kInputTop - 1, 96, 5, kClockItems, kReloadAsked),
    QUENZAR_TOOL_PAGE_BOTTOM("初值", kReloadPage, 0, kReloadAsked, kReloadCopied),
    // 波特率
    label("波特率标签1", kBaudPage, 8, 8, 80, "晶振MHz："),
    numberBox(kBaudCrystal, kBaudPage, 8, 80, 11, "11.0592", kBaudAsked),
    label("波特率标签2", kBaudPage, 100, 8, 96, "波特率："),
    numberBox(kBaudRate, kBaudPage, 100, 96, 12, "9600", kBaudAsked),
    label("波特率标签3", kBaudPage, 208, 8, 120, "发生器："),
    dropDown(kBaudTimer, kBaudPage, 208, kInputTop - 1, 120, 13, kBaudTimerItems, kBaudAsked),
    label("波特率标签4", kBaudPage, 340, 8, 120, "SMOD："),
    dropDown(kBaudSmod, kBaudPage, 340, kInputTop - 1, 120, 14, kSmodItems, kBaudAsked),
    label("波特率标签5", kBaudPage, 512, 8, 96, "机器周期："),
    dropDown(kBaudClocks, kBaudPage, 512, kInputTop - 1, 96, 15, kClockItems, kBaudAsked),
    QUENZAR_TOOL_PAGE_BOTTOM("波特率", kBaudPage, 10, kBaudAsked, kBaudCopied),
    // 定时器2
    label("定时器2标签1", kTimer2Page, 8, 8, 80, "晶振MHz："),
    numberBox(kTimer2Crystal, kTimer2Page, 8, 80, 21, "12", kTimer2Asked),
    label("定时器2标签2", kTimer2Page, 100, 8, 120, "想要的："),
    dropDown(kTimer2Ask, kTimer2Page, 100, kInputTop - 1, 120, 22, kAskItems, kTimer2Asked, "溢出间隔 ms"),
    label("定时器2标签3", kTimer2Page, 232, 8, 96, "数值："),
    numberBox(kTimer2Value, kTimer2Page, 232, 96, 23, "1", kTimer2Asked),
    label("定时器2标签4", kTimer2Page, 340, 8, 160, "用途："),
    dropDown(kTimer2Use, kTimer2Page, 340, kInputTop - 1, 160, 24, kTimer2UseItems, kTimer2Asked),
    label("定时器2标签5", kTimer2Page, 512, 8, 96, "机器周期："),
    dropDown(kTimer2Clocks, kTimer2Page, 512, kInputTop - 1, 96, 25, kClockItems, kTimer2Asked),
    QUENZAR_TOOL_PAGE_BOTTOM("定时器2", kTimer2Page, 20, kTimer2Asked, kTimer2Copied),
    // 延时
    label("延时标签1", kDelayPage, 8, 8, 80, "晶振MHz："),
    numberBox(kDelayCrystal, kDelayPage, 8, 80, 31, "12", kDelayAsked),
    label("延时标签2", kDelayPage, 100, 8, 96, "延时："),
    numberBox(kDelayTime, kDelayPage, 100, 96, 32, "1", kDelayAsked),
    label("延时标签3", kDelayPage, 208, 8, 72, "单位："),
    dropDown(kDelayUnit, kDelayPage, 208, kInputTop - 1, 72, 33, kTimeUnitItems, kDelayAsked, "ms"),
    label("延时标签4", kDelayPage, 512, 8, 96, "机器周期："),
    dropDown(kDelayClocks, kDelayPage, 512, kInputTop - 1, 96, 35, kClockItems, kDelayAsked),
    QUENZAR_TOOL_PAGE_BOTTOM("延时", kDelayPage, 30, kDelayAsked, kDelayCopied),
    // The pages, in the order of their tabs, inside the set that holds them.
    page(kReloadPage, "初值"),
    page(kBaudPage, "波特率"),
    page(kTimer2Page, "定时器2"),
    page(kDelayPage, "延时"),
    ControlLayout{.kind = K::pages, .name = kPages, .left = 6, .top = 6, .width = 702, .height = 476,
                  .tabStop = false},
};

#undef QUENZAR_TOOL_PAGE_BOTTOM

// enterMovesOn makes Enter in a number box or drop-down move on as Tab does; the 720 by 520 outer
// size includes the frame around the set of pages at 6,6.
constexpr WindowLayout kToolWindowLayout{
    .name = kToolWindow,
    .title = "定时器工具",
    .outerWidth = 720,
    .outerHeight = 520,
    .escCloses = true,
    .enterMovesOn = true,
    .bindings = kCreated,
    .controls = kControls,
};

}  // namespace

// Hands out the single static layout by reference.
const WindowLayout& toolWindowLayout() { return kToolWindowLayout; }

}  // namespace quenzar
