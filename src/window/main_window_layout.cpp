/*
 * Lays out the main window as constant data: a results box across the top, two group boxes below
 * it (the left for the crystal search, the right for the output table), and a file dialog holder
 * with no place of its own. Small constexpr helpers fill in what entries of one kind share, so
 * each list entry gives only what differs. mainWindowLayout hands out the one layout.
 */
#include "window/main_window_layout.h"

#include <array>

#include "handlers/crystal_search.h"
#include "handlers/output_table.h"
#include "handlers/save_buttons.h"
#include "handlers/tolerance_band.h"
#include "handlers/window_created.h"
#include "results/save_results.h"
#include "seam/control_names.h"
#include "window/number_box.h"

namespace quenzar {
namespace {

// The results box: wrapped lines, a vertical scroll bar, editable, no limit.
constexpr EditBoxSettings kResultsBox{
    .multiLine = true,
    .verticalScrollBar = true,
    .align = TextAlign::left,
    .textColour = {0, 0, 0},
    .backColour = {255, 255, 255},
    .font = {},
    .typedCharacters = {},
};

// The seven bindings: the window's created event, the two start buttons, the
// two save buttons and the two band inputs.
constexpr std::array kWindowCreated{QUENZAR_BIND(ControlEvent::created, onWindowCreated)};
// Each binding sits in a constexpr array of its own, so a control's bindings span points at data
// that lasts for the whole run.
constexpr std::array kTableSaveClicked{QUENZAR_BIND(ControlEvent::clicked, onTableSaveClicked)};
constexpr std::array kTableStartClicked{QUENZAR_BIND(ControlEvent::clicked, onTableStartClicked)};
constexpr std::array kErrorChanged{QUENZAR_BIND(ControlEvent::textChanged, onErrorChanged)};
constexpr std::array kCentreChanged{QUENZAR_BIND(ControlEvent::textChanged, onCentreChanged)};
constexpr std::array kSearchSaveClicked{QUENZAR_BIND(ControlEvent::clicked, onSearchSaveClicked)};
constexpr std::array kSearchStartClicked{QUENZAR_BIND(ControlEvent::clicked, onSearchStartClicked)};

using K = ControlKind;

// All three radio buttons sit in group box 2 at column 88, 40 pixels apart, with their own name as
// caption; only kMode0, at the top, starts checked.
constexpr ControlLayout radio(std::string_view name, int top, bool checked) {
  return {.kind = K::radioButton, .name = name, .left = 88, .top = top, .width = 56,
          .height = 24, .parent = "分组框2", .text = name, .checked = checked};
}

// Buttons are 72 by 24 and take their parent, as each group box holds two of them.
constexpr ControlLayout button(std::string_view name, std::string_view parent, int left,
                               int top, std::string_view caption,
                               std::span<const EventBinding> bindings) {
  return {.kind = K::button, .name = name, .left = left, .top = top, .width = 72,
          .height = 24, .parent = parent, .bindings = bindings, .text = caption};
}

// Every number box takes kNumberBox, so typing is filtered to digits, minus and point; bindings
// default to none, and only the error and centre boxes pass any.
constexpr ControlLayout numberBox(std::string_view name, std::string_view parent, int left,
                                  int top, int width, int height, std::string_view text,
                                  std::span<const EventBinding> bindings = {}) {
  return {.kind = K::editBox, .name = name, .left = left, .top = top, .width = width,
          .height = height, .parent = parent, .bindings = bindings, .text = text,
          .edit = kNumberBox};
}

// Labels are 12 high, skip Tab and default to group box 1, which holds most of them; only 标签7
// names group box 2.
constexpr ControlLayout label(std::string_view name, int left, int top, int width,
                              std::string_view caption, std::string_view parent = "分组框1") {
  return {.kind = K::label, .name = name, .left = left, .top = top, .width = width,
          .height = 12, .parent = parent, .tabStop = false, .text = caption};
}

// Both group boxes start at 232 and are 144 high: the results box ends at 8 + 216 = 224, leaving 8
// pixels. At left 8 width 240 and left 256 width 160 they end at 248 and 416, the latter the
// results box's right edge too.
constexpr ControlLayout groupBox(std::string_view name, int left, int width,
                                 std::string_view caption) {
  return {.kind = K::groupBox, .name = name, .left = left, .top = 232, .width = width,
          .height = 144, .tabStop = false, .text = caption};
}

// In list order: earlier entries stack above later ones, and Tab walks the
// list from its end. Labels use the full-width colon "：".
constexpr std::array kControls{
    radio(control::kMode2, 112, false),
    radio(control::kMode1, 72, false),
    radio(control::kMode0, 32, true),
    button("保存结果1", "分组框2", 8, 112, "保存结果", kTableSaveClicked),
    button(control::kTableStart, "分组框2", 8, 72, "开始计算", kTableStartClicked),
    numberBox(control::kFixedCrystal, "分组框2", 8, 32, 72, 20, "24"),
    label("标签7", 8, 16, 72, "晶振MHz：", "分组框2"),
    groupBox("分组框2", 256, 160, "已知晶振寻找可输出频率："),
    label("标签9", 160, 16, 72, "允许误差±%："),
    numberBox(control::kError, "分组框1", 160, 31, 72, 24, "0.025", kErrorChanged),
    label("标签6", 88, 56, 48, "中心KHz："),
    numberBox(control::kCentre, "分组框1", 88, 71, 64, 20, "40", kCentreChanged),
    label("标签5", 8, 56, 72, "结束晶振MHz："),
    numberBox(control::kEndCrystal, "分组框1", 8, 71, 72, 20, "24.5"),
    button("保存结果", "分组框1", 160, 111, "保存结果", kSearchSaveClicked),
    numberBox(control::kStep, "分组框1", 8, 111, 72, 20, "0.0001"),
    label(control::kUpperLabel, 88, 16, 48, "上限KHz："),
    label(control::kLowerLabel, 88, 96, 48, "下限KHz："),
    label("标签2", 8, 96, 48, "步进MHz："),
    label("标签1", 8, 16, 72, "起始晶振MHz："),
    numberBox(control::kStartCrystal, "分组框1", 8, 31, 72, 20, "23.5"),
    numberBox(control::kUpper, "分组框1", 88, 31, 64, 20, "40.1"),
    numberBox(control::kLower, "分组框1", 88, 111, 64, 20, "39.9"),
    button(control::kSearchStart, "分组框1", 160, 71, "开始计算", kSearchStartClicked),
    groupBox("分组框1", 8, 240, "已知要输出的频率寻找晶振的值："),
    ControlLayout{.kind = K::fileDialog, .name = control::kFileDialog, .visible = false,
                  .tabStop = false, .fileDialog = &kResultsDialog},
    ControlLayout{.kind = K::editBox, .name = control::kResults, .left = 8, .top = 8, .width = 408,
                  .height = 216, .edit = kResultsBox},
};

// With every tabOrder left at 0, Tab follows reverse list order: the results box first, then group
// box 1's inputs and buttons, then group box 2's, its radio buttons last from kMode0 down. The
// outer size includes frame and caption.
constexpr WindowLayout kMainWindowLayout{
    .name = kMainWindow,
    .title = "Quenzar-单片机辅助工具",
    .outerWidth = 427,
    .outerHeight = 402,
    .escCloses = true,
    .bindings = kWindowCreated,
    .controls = kControls,
};

}  // namespace

// Returns a reference to the one static layout, so every caller sees the same data at an address
// that stays valid.
const WindowLayout& mainWindowLayout() { return kMainWindowLayout; }

}  // namespace quenzar
