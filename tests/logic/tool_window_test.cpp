// The tool window without a toolkit: its layout, its handlers on the fakes
// (what each page says when its inputs give no answer or no code, and 复制),
// and control access while a second window's event runs.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "seam/control_access.h"
#include "seam/tool_window_names.h"
#include "support/tool_window_on_fakes.h"
#include "window/keyboard_order.h"
#include "window/layout_check.h"
#include "window/tool_window_layout.h"

namespace quenzar::testing {
namespace {

using namespace tool;

TEST(ToolWindowLayout, PassesTheCheckAndEachPageAnswersItsOwnInputs) {
  const WindowLayout& layout = toolWindowLayout();
  EXPECT_EQ(checkLayout(layout), "");
  // Every input and dialect list of a page is bound to that page's handler,
  // and its 复制 to its copy.
  struct PageHandlers {
    std::string_view page, asked, copied;
  };
  const PageHandlers kPagesHandlers[] = {{kReloadPage, "onReloadAsked", "onReloadCopyClicked"},
                                         {kBaudPage, "onBaudAsked", "onBaudCopyClicked"},
                                         {kTimer2Page, "onTimer2Asked", "onTimer2CopyClicked"},
                                         {kDelayPage, "onDelayAsked", "onDelayCopyClicked"}};
  for (const auto& [page, handler, copied] : kPagesHandlers) {
    int inputs = 0;
    for (const ControlLayout& c : layout.controls) {
      if (c.parent != page) continue;
      if (c.kind == ControlKind::editBox || c.kind == ControlKind::dropDown) {
        ++inputs;
        ASSERT_EQ(c.bindings.size(), 1u) << c.name;
        EXPECT_EQ(c.bindings[0].handlerName, handler) << c.name;
      }
      if (c.kind == ControlKind::button) {
        ASSERT_EQ(c.bindings.size(), 1u);
        EXPECT_EQ(c.bindings[0].handlerName, copied);
      }
    }
    EXPECT_GE(inputs, 4) << page;
  }
}

TEST(ToolWindowLayout, TabGoesAcrossTheInputsThenDialectCopyResultsAndCode) {
  std::vector<std::string> reloadPage;
  for (const ControlLayout* c : tabOrderList(toolWindowLayout())) {
    if (c->parent == kReloadPage) reloadPage.emplace_back(c->name);
  }
  EXPECT_EQ(reloadPage, (std::vector<std::string>{"初值晶振", "初值问法", "初值数值", "初值方式", "初值时钟", "初值方言",
                                                  "初值复制", "初值结果", "初值代码"}));
  EXPECT_EQ(tabOrderList(toolWindowLayout()).front()->name, kReloadCrystal);
}

struct Unanswered {
  const char* name;
  std::vector<std::pair<std::string_view, std::string_view>> typed;
  std::string_view results, code;
  std::string_view said;  // the results box, whole
};

const Unanswered kUnanswered[] = {
    {"CrystalZero", {{kReloadCrystal, "0"}}, kReloadResults, kReloadCode,
     "晶振频率必须在 0.0001 到 999999999.9999 MHz 之间"},
    {"CrystalEmpty", {{kDelayCrystal, ""}}, kDelayResults, kDelayCode, "晶振频率必须在 0.0001 到 999999999.9999 MHz 之间"},
    {"OutputZero", {{kReloadAsk, "输出频率 KHz"}, {kReloadValue, "0"}}, kReloadResults, kReloadCode,
     "想要的输出频率必须在 0.0001 到 999999999.9999 KHz 之间"},
    {"IntervalZero", {{kTimer2Value, "0"}}, kTimer2Results, kTimer2Code, "溢出间隔必须大于 0"},
    {"IntervalBeyondFiveSeconds", {{kReloadAsk, "溢出间隔 s"}, {kReloadValue, "6"}}, kReloadResults, kReloadCode,
     "溢出间隔必须在 0.0005us 到 5s 之间"},
    {"BaudNotWhole", {{kBaudRate, "9600.5"}}, kBaudResults, kBaudCode, "波特率必须是 1 到 10000000 的整数"},
    {"BaudZero", {{kBaudRate, "0"}}, kBaudResults, kBaudCode, "波特率必须是 1 到 10000000 的整数"},
    {"SmodOnTimer2", {{kBaudTimer, "定时器2"}, {kBaudSmod, "SMOD=1"}}, kBaudResults, kBaudCode,
     "SMOD 只用于定时器1；定时器2 作波特率发生器时不用它"},
    {"BaudTimer2AtOneClock", {{kBaudTimer, "定时器2"}, {kBaudClocks, "1T"}}, kBaudResults, kBaudCode,
     "定时器2 的波特率不用 1T：1T 内核的定时器2 各家不同，请查芯片手册"},
    {"ClockOutputAtOneClock", {{kTimer2Use, "时钟输出(P1.0)"}, {kTimer2Clocks, "1T"}}, kTimer2Results, kTimer2Code,
     "时钟输出不用 1T：1T 内核的定时器2 各家不同，请查芯片手册"},
    {"DelayZero", {{kDelayTime, "0"}}, kDelayResults, kDelayCode, "延时必须大于 0"},
    {"DelayShorterThanCallAndReturn", {{kDelayTime, "0.1"}, {kDelayUnit, "us"}}, kDelayResults, kDelayCode,
     "延时比调用和返回（4 个机器周期）还短"},
    {"DelayLongerThanOneRoutine", {{kDelayCrystal, "24"}, {kDelayTime, "5"}, {kDelayUnit, "s"}}, kDelayResults,
     kDelayCode, "延时太长：一个延时程序最多 8000000 个机器周期；更长的延时请多调用几次"},
};

class ToolWindowUnanswered : public ::testing::TestWithParam<Unanswered> {};

TEST_P(ToolWindowUnanswered, SaysWhyWhereTheLinesWouldBeWithoutABox) {
  ToolWindowOnFakes window;
  for (const auto& [control, text] : GetParam().typed) window.enter(control, text);
  EXPECT_EQ(window.text(GetParam().results), gbk(GetParam().said));
  EXPECT_EQ(window.text(GetParam().code), "");
  EXPECT_TRUE(window.desktop.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolWindowUnanswered, ::testing::ValuesIn(kUnanswered),
                         [](const auto& info) { return std::string(info.param.name); });

// A count too short for its interrupt keeps its lines; below them the page
// says why it gives no code, or which modes give none.
TEST(ToolWindowCode, ACountTooShortForItsInterruptKeepsItsLinesAndGivesNoCode) {
  ToolWindowOnFakes window;
  window.enter(kReloadAsk, "输出频率 KHz");
  window.enter(kReloadValue, "200");
  const std::string reload = window.text(kReloadResults);
  EXPECT_EQ(reload.rfind(gbk("晶振频率:12.0000MHz"), 0), 0u);
  EXPECT_NE(reload.find(gbk("\r\n不给代码：方式0 的定时器值 253 两次溢出只隔 3 个机器周期")), std::string::npos);
  EXPECT_EQ(window.text(kReloadCode), "");

  window.enter(kTimer2Ask, "输出频率 KHz");
  window.enter(kTimer2Value, "100");
  EXPECT_NE(window.text(kTimer2Results).find(gbk("不给代码：RCAP2 65531 两次溢出只隔 5 个机器周期")), std::string::npos);
  EXPECT_EQ(window.text(kTimer2Code), "");

  // At 33 MHz the 8-bit count keeps 100 KHz; the others are named.
  window.enter(kReloadCrystal, "33");
  window.enter(kReloadValue, "100");
  EXPECT_NE(window.text(kReloadCode), "");
  EXPECT_NE(window.text(kReloadResults).find(gbk("这些方式不给代码：方式1 的定时器值")), std::string::npos);
}

TEST(ToolWindowCode, CopyPutsThePagesCodeOnTheClipboardAndNothingWithoutCode) {
  ToolWindowOnFakes window;
  window.click(kDelayCopy);
  window.enter(kBaudRate, "");  // every standard rate: no code
  window.click(kBaudCopy);
  ASSERT_EQ(window.desktop.copied.size(), 1u);
  EXPECT_EQ(window.desktop.copied[0], window.text(kDelayCode));
  EXPECT_NE(window.desktop.copied[0].find("delay_1ms"), std::string::npos);
}

TEST(ControlsInScope, ActsOnTheSecondWindowOnlyWhileItsEventRuns) {
  FakeControls tool;
  FakeControls main;  // attached last: the main window, as the shell leaves it
  const std::uint64_t generation = controlsGeneration();
  {
    const ControlsInScope scope(&tool);
    EXPECT_EQ(&controls(), &tool);
  }
  EXPECT_EQ(&controls(), &main);
  // No new window: what is kept for the main window (its save path) stays.
  EXPECT_EQ(controlsGeneration(), generation);
}

}  // namespace
}  // namespace quenzar::testing
