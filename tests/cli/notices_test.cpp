// What the user did not ask for is said: a band that the window's rounding
// to 2 decimals changed, an output beyond what a count reaches, and which
// mode's code was given. The lines themselves stay the window's and the
// exit code 0.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"

namespace quenzar::testing {
namespace {

// Text output in UTF-8 with LF line ends, whatever the platform's.
CliRun runInUtf8(std::vector<std::string> args) {
  args.insert(args.end(), {"--encoding", "utf-8"});
  CliRun run = runCli(args);
  std::erase(run.out, '\r');
  return run;
}

std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct BandCase {
  const char* name;
  std::vector<std::string> args;
  const char* notice;  // after "quenzar-cli: 注意：", or empty for none
};

const BandCase kBands[] = {
    {"HalfOfAHalf", {"band", "--centre", "0.5", "--error", "0.5"},
     "上限和下限像窗口里一样写成了 2 位小数，用的是下限 0.50、上限 0.50KHz；中心和误差算出的是 0.4975 到 0.5025KHz"},
    {"NarrowBandOfASearch", {"search", "--centre", "38", "--error", "0.01"},
     "上限和下限像窗口里一样写成了 2 位小数，用的是下限 38.00、上限 38.00KHz；中心和误差算出的是 37.9962 到 38.0038KHz"},
    {"CentreBelowTheDecimals", {"search", "--centre", "0.004", "--error", "10"},
     "上限和下限像窗口里一样写成了 2 位小数，用的是下限 0.00、上限 0.00KHz；中心和误差算出的是 0.0036 到 0.0044KHz"},
    {"WideEnoughBand", {"search", "--centre", "38", "--error", "0.5"}, ""},
    {"TheWindowsOwnBand", {"band"}, ""},
};

class BandRounding : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandRounding, IsToldOnStandardErrorAndTheLinesStayTheWindows) {
  const BandCase& c = GetParam();
  const CliRun run = runCli(c.args);
  EXPECT_EQ(0, run.exitCode);
  const std::string notice = *c.notice ? "quenzar-cli: 注意：" + std::string(c.notice) + "\n" : "";
  EXPECT_EQ(messageBytes(notice), run.err);
}

INSTANTIATE_TEST_SUITE_P(Cases, BandRounding, ::testing::ValuesIn(kBands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BandRounding, SearchesTheBandTheWindowWould) {
  const CliRun rounded = runCli({"search", "--centre", "38", "--error", "0.01", "--encoding", "gbk"});
  const CliRun typed = runCli({"search", "--upper", "38.00", "--lower", "38.00", "--encoding", "gbk"});
  EXPECT_EQ(typed.out, rounded.out);
  EXPECT_EQ("", typed.err);
}

struct ReachCase {
  const char* name;
  std::vector<std::string> args;
  const char* line;  // the line under the record that cannot reach
};

const ReachCase kReaches[] = {
    // 12 MHz: the 8-bit count's lowest output is 1.9531 KHz; the divider
    // reaches 0.001 KHz and follows.
    {"BelowTheAutoReload", {"reload", "--crystal", "12", "--output", "0.001", "--mode", "0"},
     "方式0 8位自动重装  定时器值:0(0x00)  输出频率:1.9531KHz  误差:+195212.5000%\n"
     "  方式0 最低只能输出 1.9531KHz，达不到想要的 0.0010KHz；用下面的软件分频\n"
     "方式0 8位自动重装+软件分频  定时器值:6(0x06)  每2000次溢出翻转一次"},
    {"BelowTheSixteenBits", {"reload", "--crystal", "12", "--output", "0.001", "--mode", "1"},
     "  方式1 最低只能输出 0.0076KHz，达不到想要的 0.0010KHz；改用 --mode 0（8位自动重装加软件分频）\n"},
    // 0.05 KHz is below the 13-bit count but within the 16-bit one.
    {"BelowTheThirteenBitsOnly", {"reload", "--crystal", "12", "--output", "0.05", "--mode", "2"},
     "  方式2 最低只能输出 0.0610KHz，达不到想要的 0.0500KHz；改用 --mode 1\n"},
    {"AboveEveryCount", {"reload", "--crystal", "12", "--output", "5000", "--mode", "1"},
     "  方式1 最高只能输出 500.0000KHz，达不到想要的 5000.0000KHz；更高的频率要更快的晶振\n"},
};

class Reach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(Reach, IsSaidUnderTheRecordWithWhatReachesIt) {
  const CliRun run = runInUtf8(GetParam().args);
  EXPECT_EQ(0, run.exitCode) << run.err;
  EXPECT_NE(std::string::npos, run.out.find(GetParam().line)) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, Reach, ::testing::ValuesIn(kReaches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Reach, IsSaidBeforeTheCodeAndInTheRecords) {
  const CliRun text = runInUtf8({"reload", "--crystal", "12", "--output", "0.001", "--mode", "1", "--code", "keil"});
  ASSERT_EQ(0, text.exitCode) << text.err;
  EXPECT_LT(text.out.find("达不到"), text.out.find("void timer0_init"));
  const CliRun csv = runCli({"reload", "--crystal", "12", "--output", "0.001", "--mode", "1", "--format", "csv"});
  EXPECT_NE(std::string::npos, csv.out.find(",above,0,0x0000,0x00,0x00,0.00762939453125,0.0076,662.939453125,+662.9395,1,65536,true,"))
      << csv.out;
}

// Three pairs of timer0_init and timer0_isr would not go into one file.
TEST(CodeWithoutMode, IsTheBestModesAndNamesTheOthers) {
  // 0.5 KHz at 12 MHz: exact in every mode; the 16-bit count flips on each
  // overflow, the 8-bit one needs the divider's 4.
  const CliRun run = runInUtf8({"reload", "--crystal", "12", "--output", "0.5", "--code", "sdcc"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_EQ(1u, countOf(run.out, "void timer0_init"));
  EXPECT_EQ(1u, countOf(run.out, "timer0_isr"));
  EXPECT_NE(std::string::npos, run.out.find("TMOD = (TMOD & 0xF0) | 0x01;")) << run.out;
  EXPECT_NE(std::string::npos,
            run.out.find("代码用的是方式1 16位（误差最小；误差相同时中断最少）；其他方式的代码用 --mode 0、--mode 2 得到\n"))
      << run.out;
  // In JSON Lines only the chosen record carries the code.
  const CliRun json = runCli({"reload", "--crystal", "12", "--output", "0.5", "--code", "sdcc", "--format", "json"});
  EXPECT_EQ(1u, countOf(json.out, "\"code\":"));
  EXPECT_LT(json.out.find("\"mode\":1,"), json.out.find("\"code\":"));
}

}  // namespace
}  // namespace quenzar::testing
