// Scripts need errors, not silent zeros: each mistake stops the program
// with one short line naming the option and the value, exit code 2, and
// nothing written, neither to standard output nor to the -o file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_process.h"

namespace quenzar::testing {
namespace {

// One row of the table. name becomes the test instance's name, args omit the program itself, and
// message is the expected stderr text in UTF-8.
struct Mistake {
  const char* name;
  std::vector<std::string> args;
  const char* message;  // the whole line after "quenzar-cli: "
};

// Some messages show the commands' defaults. EndBeforeStart gives only --end 23, yet the message
// quotes a start of 23.5. The reload rows follow the machine-cycle arithmetic. At 33 MHz a machine
// cycle is 12 clocks, so 2.75 million cycles per second. Toggling at 100 KHz needs 200,000
// overflows, about 14 cycles apart, so the value is 65536 - 14 = 65522. At 11.0592 MHz there are
// 921,600 cycles per second; 153.6 KHz needs 3 cycles, giving 253. The fastest interrupt needs 9
// cycles, giving 247 and 921,600 / 9 / 2 = 51,200 Hz.
const Mistake kMistakes[] = {
    {"StepNotANumber", {"search", "--step", "abc"}, "--step 的值 \"abc\" 不是数"},
    {"TrailingLetters", {"search", "--start", "12abc"}, "--start 的值 \"12abc\" 不是数"},
    {"ExponentWithoutDigits", {"search", "--upper", "1e"}, "--upper 的值 \"1e\" 不是数"},
    {"BeyondTheDoubleRange", {"search", "--end", "1e400"}, "--end 的值 \"1e400\" 超出了数的范围"},
    {"StepZero", {"search", "--step", "0"}, "--step 的值 \"0\" 必须大于 0"},
    {"StepNegative", {"search", "--step", "-0.001"}, "--step 的值 \"-0.001\" 必须大于 0"},
    {"StepTooSmallToMove", {"search", "--step", "1e-20"}, "--step 的值 \"1e-20\" 太小，加到晶振上不能改变它"},
    {"EndBeforeStart", {"search", "--end", "23"}, "--end 的值 \"23\" 小于 --start 的值 \"23.5\""},
    {"UpperBelowLower", {"search", "--upper", "39", "--lower", "40"}, "--upper 的值 \"39\" 小于 --lower 的值 \"40\""},
    {"ErrorNegative", {"search", "--error", "-1"}, "--error 的值 \"-1\" 必须在 0 到 100 之间"},
    {"LimitsWithCentre", {"search", "--upper", "40", "--centre", "40"}, "--upper 和 --centre 不能一起用"},
    {"ModeThree", {"table", "--mode", "3"}, "--mode 的值 \"3\" 不是 0、1 或 2"},
    {"EmptyCrystal", {"table", "--crystal", ""}, "--crystal 的值 \"\" 不是数"},
    {"ReloadModeNegative", {"reload", "--crystal", "12", "--output", "1", "--mode", "-1"}, "--mode 的值 \"-1\" 不是 0、1 或 2"},
    {"ReloadWithoutOutput", {"reload", "--crystal", "12"}, "reload 需要 --output 或 --interval"},
    {"ReloadOutputAndInterval", {"reload", "--crystal", "12", "--output", "1", "--interval", "1ms"},
     "--output 和 --interval 不能一起用"},
    {"IntervalWithoutUnit", {"reload", "--crystal", "12", "--interval", "1"},
     "--interval 的值 \"1\" 不是带单位 us、ms 或 s 的时间（如 1ms、250us）"},
    {"IntervalZero", {"reload", "--crystal", "12", "--interval", "0ms"}, "--interval 的值 \"0ms\" 必须大于 0"},
    // 33 MHz at 100 KHz: 14 cycles between overflows; the 16-bit routine
    // needs 25, the auto reload's 9.
    {"CodeForTooShortACount", {"reload", "--crystal", "33", "--output", "100", "--mode", "1", "--code", "sdcc"},
     "方式1 的定时器值 65522 两次溢出只隔 14 个机器周期，中断程序至少要 25 个才能保持周期，不给代码；"
     "改用 --mode 0（8位自动重装，至少 9 个机器周期）"},
    // 153.6 KHz from 11.0592 MHz: 3 cycles; a pin flipped in an interrupt
    // reaches at most 921,600 / 9 / 2 Hz.
    {"CodeBeyondAnyInterrupt", {"reload", "--crystal", "11.0592", "--output", "153.6", "--mode", "0", "--code", "keil"},
     "方式0 的定时器值 253 两次溢出只隔 3 个机器周期，中断程序至少要 9 个才能保持周期，不给代码；"
     "在中断里翻转引脚，这个晶振最高只能输出 51.2000KHz（--mode 0，定时器值 247）；"
     "更高的频率请用硬件的时钟输出（如 8052 定时器2 的时钟输出）或更快的晶振"},
    {"ReloadCrystalZero", {"reload", "--crystal", "0", "--output", "1"},
     "--crystal 的值 \"0\" 必须在 0.0001 到 999999999.9999 之间"},
    {"ClocksFour", {"reload", "--crystal", "12", "--output", "1", "--clocks", "4"}, "--clocks 的值 \"4\" 不是 12、6 或 1"},
    {"UnknownDialect", {"reload", "--crystal", "12", "--output", "1", "--code", "asm"}, "--code 的值 \"asm\" 不是 keil 或 sdcc"},
    {"PinOutsideThePorts", {"reload", "--crystal", "12", "--output", "1", "--code", "keil", "--pin", "P4.0"},
     "--pin 的值 \"P4.0\" 不是 P0.0 到 P3.7 中的一个引脚"},
    {"UnknownFormat", {"band", "--format", "xml"}, "--format 的值 \"xml\" 不是 text、csv 或 json"},
    {"JsonInGbk", {"band", "--format", "json", "--encoding", "gbk"}, "--format json 只用 UTF-8，不能和 --encoding gbk 一起用"},
    {"UnknownOption", {"search", "--frobnicate", "1"}, "search 没有选项 \"--frobnicate\"（quenzar-cli search --help 查看用法）"},
    {"OptionWithoutValue", {"search", "--start"}, "选项 --start 缺少值"},
    {"OptionTwice", {"search", "--start", "1", "--start", "2"}, "选项 --start 只能给一次"},
    // One rule per quantity, whichever command reads it.
    {"TableCrystalZero", {"table", "--crystal", "0"}, "--crystal 的值 \"0\" 必须在 0.0001 到 999999999.9999 之间"},
    {"TableCrystalNegative", {"table", "--crystal", "-5"}, "--crystal 的值 \"-5\" 必须在 0.0001 到 999999999.9999 之间"},
    {"TableCrystalTiny", {"table", "--crystal", "1e-300"},
     "--crystal 的值 \"1e-300\" 必须在 0.0001 到 999999999.9999 之间"},
    // 1e+300.0000MHz is no line the window shows.
    {"TableCrystalHuge", {"table", "--crystal", "1e300"},
     "--crystal 的值 \"1e300\" 必须在 0.0001 到 999999999.9999 之间"},
    {"SearchStartZero", {"search", "--start", "0"}, "--start 的值 \"0\" 必须在 0.0001 到 999999999.9999 之间"},
    {"BandErrorNegative", {"band", "--error", "-5"}, "--error 的值 \"-5\" 必须在 0 到 100 之间"},
    {"SearchErrorNegative", {"search", "--error", "-5"}, "--error 的值 \"-5\" 必须在 0 到 100 之间"},
    {"BandErrorHuge", {"band", "--error", "1e300"}, "--error 的值 \"1e300\" 必须在 0 到 100 之间"},
    {"BandCentreNegative", {"band", "--centre", "-40"}, "--centre 的值 \"-40\" 必须大于 0 且小于 1000000000"},
    {"SearchCentreNegative", {"search", "--centre", "-40"}, "--centre 的值 \"-40\" 必须大于 0 且小于 1000000000"},
    {"ReloadOutputHuge", {"reload", "--crystal", "12", "--output", "1e300"},
     "--output 的值 \"1e300\" 必须在 0.0001 到 999999999.9999 之间"},
    // An interval asks for the output 500 / interval, under the output's rule.
    {"IntervalTooLong", {"reload", "--crystal", "12", "--interval", "10s"},
     "--interval 的值 \"10s\" 必须在 0.0005us 到 5s 之间"},
    // Within what a Windows command line holds.
    {"OverLongValue", {"search", "--start", std::string(20000, '7') + "x"},
     "--start 的值 \"7777777777777777777777777777777777777777…（共 20001 个字符）\" 不是数"},
    {"OverLongExtraWord", {"band", std::string(20000, 'x')},
     "多余的参数 \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…（共 20000 个字符）\""},
    {"VersionWithACommand", {"--version", "band"}, "--version 不能和命令一起用"},
    {"VersionWithExtraWords", {"--version", "please"},
     "不认识的命令 \"please\"（可用的命令：search、table、band、reload、baud、timer2、delay）"},
    {"DelayWithoutTime", {"delay", "--crystal", "12"}, "delay 需要 --time"},
    {"DelayTooLong", {"delay", "--crystal", "12", "--time", "10s"},
     "--time 的值 \"10s\" 太长：一个延时程序最多 8000000 个机器周期；更长的延时请多调用几次"},
    {"BaudRatesNotNumbers", {"baud", "--crystal", "12", "--baud", "9600,fast"},
     "--baud 的值 \"9600,fast\" 不是用逗号分开的波特率（1 到 10000000 的整数）"},
    {"SmodOnTimer2", {"baud", "--crystal", "12", "--timer", "2", "--smod", "1"}, "--smod 只用于定时器1"},
    {"BaudCodeForManyRates", {"baud", "--crystal", "12", "--baud", "4800,9600", "--code", "sdcc"},
     "--code 要用 --baud 给出一个波特率"},
    {"Timer2ClockOnOneClockCore", {"timer2", "--crystal", "12", "--output", "1", "--use", "clock", "--clocks", "1"},
     "时钟输出不用 --clocks 1：1T 内核的定时器2 各家不同，请查芯片手册"},
    {"UnknownCommand", {"serach"}, "不认识的命令 \"serach\"（可用的命令：search、table、band、reload、baud、timer2、delay）"},
    {"UnknownTopOption", {"--frobnicate"}, "不认识的选项 \"--frobnicate\""},
    {"NoCommand", {}, "缺少命令：search、table、band、reload、baud、timer2 或 delay（quenzar-cli --help 查看用法）"},
};

// Parameterised over kMistakes, one test instance for each row.
class Mistakes : public ::testing::TestWithParam<Mistake> {};

// Each row must give exit code 2, an empty standard output, exactly one stderr line with the
// program-name prefix, and no -o file.
TEST_P(Mistakes, StopWithAMessageAndExitCode2AndWriteNothing) {
  const Mistake& m = GetParam();
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "quenzar-cli-never-written.txt";
  // A file left from an earlier run would otherwise make the final check fail for no fault of this
  // run.
  std::filesystem::remove(file);
  std::vector<std::string> args = m.args;
  args.insert(args.end(), {"-o", file.string()});
  // "-o" after an unknown command or a missing value would be read
  // differently; those run without it.
  const bool withFile = !m.args.empty() && m.args.front()[0] != '-' && m.args.front() != "serach" &&
                        m.args.back() != "--start";
  const CliRun run = runCli(withFile ? args : m.args);
  EXPECT_EQ(2, run.exitCode);
  EXPECT_EQ("", run.out);
  // messageBytes turns the UTF-8 text into the exact bytes the program writes on this platform,
  // including GBK and CR LF on a Chinese Windows desktop.
  EXPECT_EQ(messageBytes(std::string("quenzar-cli: ") + m.message + "\n"), run.err);
  // The check proves the program fails before it opens the output file.
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Each instance is named from the row's name, which must contain only letters, digits and
// underscores, as googletest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(Table, Mistakes, ::testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

// Help goes to standard output with exit code 0, unlike the errors above.
TEST(Help, ExplainsTheModesAndEndsWell) {
  const CliRun help = runCli({"table", "--help"});
  EXPECT_EQ(0, help.exitCode);
  // The table help's line for --mode 2 ties the program's mode numbers to the hardware mode and
  // its TMOD value.
  EXPECT_NE(std::string::npos, help.out.find(messageBytes("--mode 2  13位计数，模8192  = 硬件方式0（TMOD=0x00）")));
  // Each command's help is its own, and each tells the exit codes scripts test.
  for (const char* command : {"search", "table", "band", "reload"}) {
    // Each of these four commands must answer --help by itself with exit 0. Their texts are
    // searched for the exit-code lines below.
    const CliRun own = runCli({command, "--help"});
    EXPECT_EQ(0, own.exitCode);
    EXPECT_NE(std::string::npos, own.out.find(messageBytes("2 命令行有错"))) << command;
    // 130 is the code a run interrupted by Ctrl+C exits with, as each of these helps states.
    EXPECT_NE(std::string::npos, own.out.find(messageBytes("130 被 Ctrl+C 中断"))) << command;
  }
  // band's help must not mention --mode at all.
  EXPECT_EQ(std::string::npos, runCli({"band", "--help"}).out.find("--mode"));
  const CliRun version = runCli({"--version"});
  EXPECT_EQ(0, version.exitCode);
  // find returning 0 means the output begins with the program name followed by a space.
  EXPECT_EQ(0u, version.out.find("quenzar-cli "));
}

}  // namespace
}  // namespace quenzar::testing
