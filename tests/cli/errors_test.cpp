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

struct Mistake {
  const char* name;
  std::vector<std::string> args;
  const char* message;  // the whole line after "quenzar-cli: "
};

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
    {"ErrorGivingAnEmptyBand", {"search", "--error", "-1"}, "--centre 和 --error 给出的上限 39.60 小于下限 40.40"},
    {"LimitsWithCentre", {"search", "--upper", "40", "--centre", "40"}, "--upper 和 --centre 不能一起用"},
    {"ModeThree", {"table", "--mode", "3"}, "--mode 的值 \"3\" 不是 0、1 或 2"},
    {"EmptyCrystal", {"table", "--crystal", ""}, "--crystal 的值 \"\" 不是数"},
    {"ReloadModeNegative", {"reload", "--crystal", "12", "--output", "1", "--mode", "-1"}, "--mode 的值 \"-1\" 不是 0、1 或 2"},
    {"ReloadWithoutOutput", {"reload", "--crystal", "12"}, "reload 需要 --output"},
    {"ReloadCrystalZero", {"reload", "--crystal", "0", "--output", "1"}, "--crystal 的值 \"0\" 必须大于 0"},
    {"ClocksFour", {"reload", "--crystal", "12", "--output", "1", "--clocks", "4"}, "--clocks 的值 \"4\" 不是 12、6 或 1"},
    {"UnknownDialect", {"reload", "--crystal", "12", "--output", "1", "--code", "asm"}, "--code 的值 \"asm\" 不是 keil 或 sdcc"},
    {"PinOutsideThePorts", {"reload", "--crystal", "12", "--output", "1", "--code", "keil", "--pin", "P4.0"},
     "--pin 的值 \"P4.0\" 不是 P0.0 到 P3.7 中的一个引脚"},
    {"UnknownFormat", {"band", "--format", "xml"}, "--format 的值 \"xml\" 不是 text、csv 或 json"},
    {"JsonInGbk", {"band", "--format", "json", "--encoding", "gbk"}, "--format json 只用 UTF-8，不能和 --encoding gbk 一起用"},
    {"UnknownOption", {"search", "--frobnicate", "1"}, "search 没有选项 \"--frobnicate\"（quenzar-cli search --help 查看用法）"},
    {"OptionWithoutValue", {"search", "--start"}, "选项 --start 缺少值"},
    {"OptionTwice", {"search", "--start", "1", "--start", "2"}, "选项 --start 只能给一次"},
    {"UnknownCommand", {"serach"}, "不认识的命令 \"serach\"（可用的命令：search、table、band、reload）"},
    {"UnknownTopOption", {"--frobnicate"}, "不认识的选项 \"--frobnicate\""},
    {"NoCommand", {}, "缺少命令：search、table、band 或 reload（quenzar-cli --help 查看用法）"},
};

class Mistakes : public ::testing::TestWithParam<Mistake> {};

TEST_P(Mistakes, StopWithAMessageAndExitCode2AndWriteNothing) {
  const Mistake& m = GetParam();
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "quenzar-cli-never-written.txt";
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
  EXPECT_EQ(messageBytes(std::string("quenzar-cli: ") + m.message + "\n"), run.err);
  EXPECT_FALSE(std::filesystem::exists(file));
}

INSTANTIATE_TEST_SUITE_P(Table, Mistakes, ::testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Help, ExplainsTheModesAndEndsWell) {
  const CliRun help = runCli({"table", "--help"});
  EXPECT_EQ(0, help.exitCode);
  EXPECT_NE(std::string::npos, help.out.find(messageBytes("--mode 2  13位计数，模8192  = 硬件方式0（TMOD=0x00）")));
  const CliRun version = runCli({"--version"});
  EXPECT_EQ(0, version.exitCode);
  EXPECT_EQ(0u, version.out.find("quenzar-cli "));
}

}  // namespace
}  // namespace quenzar::testing
