// The tool window's lines and code against quenzar-cli's, byte for byte: the
// window on the fakes, typed into as a user would, and the program asked
// the same question with --encoding gbk (the window's bytes). A page's
// results box followed by a blank line and its code box is what the
// command prints.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli/cli_process.h"
#include "seam/tool_window_names.h"
#include "support/tool_window_on_fakes.h"

namespace quenzar::testing {
namespace {

using namespace tool;

// One scenario: the page's controls as a user fills them in, the page's two boxes to read back,
// and the command-line arguments that ask the same question.
struct Case {
  const char* name;
  // Each pair goes to window.enter in this order, one call per pair. An empty text, as in
  // BaudEveryStandardRateWithoutCode, is still entered.
  std::vector<std::pair<std::string_view, std::string_view>> typed;  // control, text or item, in order
  std::string_view results, code;                                    // the page's boxes
  // Given without --encoding, which the test appends. Whether --code appears here decides whether
  // the window's code box must be empty.
  std::vector<std::string> args;
};

// Each case's args mirror its typed choices. For example, 溢出间隔 us with 250 becomes --interval
// 250us, 方式2 13位 becomes --mode 2, and 6T becomes --clocks 6. A case without --code, such as
// BaudEveryStandardRateWithoutCode, expects the command's output to be the results box alone.
const Case kCases[] = {
    {"ReloadEveryModeByInterval", {{kReloadCrystal, "12"}, {kReloadAsk, "溢出间隔 ms"}, {kReloadValue, "1"}},
     kReloadResults, kReloadCode, {"reload", "--crystal", "12", "--interval", "1ms", "--code", "keil"}},
    {"ReloadOneModeByOutputInSdcc",
     {{kReloadCrystal, "11.0592"}, {kReloadAsk, "输出频率 KHz"}, {kReloadValue, "38"}, {kReloadMode, "方式0 8位自动重装"},
      {kReloadDialect, "SDCC"}},
     kReloadResults, kReloadCode, {"reload", "--crystal", "11.0592", "--output", "38", "--mode", "0", "--code", "sdcc"}},
    {"ReloadThirteenBitsAtSixClocks",
     {{kReloadCrystal, "24"}, {kReloadAsk, "溢出间隔 us"}, {kReloadValue, "250"}, {kReloadMode, "方式2 13位"},
      {kReloadClocks, "6T"}},
     kReloadResults, kReloadCode,
     {"reload", "--crystal", "24", "--interval", "250us", "--mode", "2", "--clocks", "6", "--code", "keil"}},
    {"ReloadBelowTheCountWithTheDivider",
     {{kReloadCrystal, "24"}, {kReloadAsk, "输出频率 KHz"}, {kReloadValue, "0.001"}, {kReloadMode, "方式0 8位自动重装"}},
     kReloadResults, kReloadCode, {"reload", "--crystal", "24", "--output", "0.001", "--mode", "0", "--code", "keil"}},
    {"ReloadIntervalInSeconds", {{kReloadCrystal, "11.0592"}, {kReloadAsk, "溢出间隔 s"}, {kReloadValue, "0.5"}},
     kReloadResults, kReloadCode, {"reload", "--crystal", "11.0592", "--interval", "0.5s", "--code", "keil"}},
    {"BaudTimer1BetterSmod", {{kBaudCrystal, "11.0592"}, {kBaudRate, "9600"}}, kBaudResults, kBaudCode,
     {"baud", "--crystal", "11.0592", "--baud", "9600", "--code", "keil"}},
    {"BaudTimer1SmodOneInSdcc", {{kBaudCrystal, "12"}, {kBaudRate, "4800"}, {kBaudSmod, "SMOD=1"}, {kBaudDialect, "SDCC"}},
     kBaudResults, kBaudCode, {"baud", "--crystal", "12", "--baud", "4800", "--smod", "1", "--code", "sdcc"}},
    {"BaudTimer2", {{kBaudCrystal, "22.1184"}, {kBaudRate, "115200"}, {kBaudTimer, "定时器2"}}, kBaudResults,
     kBaudCode, {"baud", "--crystal", "22.1184", "--baud", "115200", "--timer", "2", "--code", "keil"}},
    {"BaudEveryStandardRateWithoutCode", {{kBaudCrystal, "11.0592"}, {kBaudRate, ""}}, kBaudResults, kBaudCode,
     {"baud", "--crystal", "11.0592"}},
    {"Timer2TickInSdcc", {{kTimer2Crystal, "12"}, {kTimer2Value, "1"}, {kTimer2Dialect, "SDCC"}}, kTimer2Results,
     kTimer2Code, {"timer2", "--crystal", "12", "--interval", "1ms", "--code", "sdcc"}},
    {"Timer2ClockOutput",
     {{kTimer2Crystal, "11.0592"}, {kTimer2Ask, "输出频率 KHz"}, {kTimer2Value, "38"}, {kTimer2Use, "时钟输出(P1.0)"}},
     kTimer2Results, kTimer2Code, {"timer2", "--crystal", "11.0592", "--output", "38", "--use", "clock", "--code", "keil"}},
    {"DelayOneMillisecond", {{kDelayCrystal, "12"}, {kDelayTime, "1"}, {kDelayUnit, "ms"}}, kDelayResults, kDelayCode,
     {"delay", "--crystal", "12", "--time", "1ms", "--code", "keil"}},
    {"DelayMicrosecondsAtSixClocksInSdcc",
     {{kDelayCrystal, "11.0592"}, {kDelayTime, "250"}, {kDelayUnit, "us"}, {kDelayClocks, "6T"}, {kDelayDialect, "SDCC"}},
     kDelayResults, kDelayCode, {"delay", "--crystal", "11.0592", "--time", "250us", "--clocks", "6", "--code", "sdcc"}},
    {"DelayTwoSecondsThreeLoops", {{kDelayCrystal, "24"}, {kDelayTime, "2"}, {kDelayUnit, "s"}}, kDelayResults,
     kDelayCode, {"delay", "--crystal", "24", "--time", "2s", "--code", "keil"}},
};

class ToolWindowLines : public ::testing::TestWithParam<Case> {};

// Runs the window and the command independently, then compares them byte for byte.
TEST_P(ToolWindowLines, AreTheCommandsBytes) {
  const Case& c = GetParam();
  ToolWindowOnFakes window;
  for (const auto& [control, text] : c.typed) window.enter(control, text);

  // Copied so that kCases stays unchanged. Appending gbk makes the command print in the window's
  // encoding, so the bytes can be compared directly.
  std::vector<std::string> args = c.args;
  args.insert(args.end(), {"--encoding", "gbk"});
  const CliRun run = runCli(args);
  // Stops this case on a failed run and shows the command's error text, since its output would
  // mean nothing.
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const std::string code = window.text(c.code);
  // Checked against c.args, not args, although the appended encoding flag does not change the
  // answer.
  const bool asksForCode = std::find(c.args.begin(), c.args.end(), "--code") != c.args.end();
  // The window fills the code box exactly when the command was asked for code.
  EXPECT_EQ(code.empty(), !asksForCode);
  // The expected output is the results text alone when there is no code. Otherwise it is the
  // results, then CRLF, the code and a closing CRLF: results R and code C give R\r\nC\r\n.
  const std::string shown = window.text(c.results) + (code.empty() ? "" : "\r\n" + code + "\r\n");
  EXPECT_EQ(shown, run.out);
}

// Each instance is named after Case::name, so those names must be unique and made of letters,
// digits or underscores, as gtest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(Cases, ToolWindowLines, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quenzar::testing
