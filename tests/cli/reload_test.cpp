// The inverse question: the timer value for a wanted output, against cases
// checked by hand, and the C code that loads it.

#include <gtest/gtest.h>

#include <string>

#include "app/cli/timer_code.h"
#include "app/cli/timer_modes.h"
#include "calc/float_environment.h"
#include "calc/reload_value.h"
#include "calc/timer_math.h"
#include "calc/working_variables.h"
#include "cli_process.h"

namespace quenzar::testing {
namespace {

struct HandChecked {
  const char* name;
  double crystalMHz, clocks, modulus, wantedKHz;
  int below, above;  // timer values; the same value for an exact hit, -1 for none
};

// 11.0592 MHz, 8-bit: a count of 3 machine cycles overflows 307,200 times a
// second, 9600 baud with SMOD 0 (307200 / 32), and the toggled pin gives
// half of that, 153.6 KHz: 256 - 3 = 253. 12 MHz, 16-bit: 1000 cycles of
// 1 us overflow every millisecond, 0.5 KHz on the pin: 65536 - 1000 =
// 64536 = 0xFC18. A core of 6 or of 1 clock per machine cycle needs 6 or
// 36 cycles for the same overflow rate: 250 and 220. 38 KHz from 12 MHz
// lies between counts of 13 (38.4615) and 14 (35.7143).
const HandChecked kCases[] = {
    {"BaudRate9600Classic", 11.0592, 12, 256, 153.6, 253, 253},
    {"OneMillisecond16Bit", 12, 12, 65536, 0.5, 64536, 64536},
    {"BaudRate9600SixClocks", 11.0592, 6, 256, 153.6, 250, 250},
    {"BaudRate9600OneClock", 11.0592, 1, 256, 153.6, 220, 220},
    {"Between", 12, 12, 256, 38, 242, 243},
    {"AboveEveryOutput", 12, 12, 256, 600, 255, -1},
    {"BelowEveryOutput", 12, 12, 256, 1, -1, 0},
    {"Every16BitValue", 12, 12, 65536, 0.5005, 64536, 64537},
};

class Reload : public ::testing::TestWithParam<HandChecked> {
 protected:
  void SetUp() override { setFloatingPointState(); }
};

TEST_P(Reload, FindsTheHandCheckedValues) {
  const HandChecked& c = GetParam();
  const ReloadAnswer answer = findReloadValues(c.crystalMHz, c.clocks, c.modulus, c.wantedKHz);
  ASSERT_EQ(c.below >= 0, answer.below.has_value());
  ASSERT_EQ(c.above >= 0, answer.above.has_value());
  if (answer.below) {
    EXPECT_EQ(c.below, answer.below->timerValue);
    EXPECT_TRUE(isAtMost(answer.below->outputKHz, c.wantedKHz));
  }
  if (answer.above) {
    EXPECT_EQ(c.above, answer.above->timerValue);
    EXPECT_FALSE(isBelow(answer.above->outputKHz, c.wantedKHz));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Reload, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With 12 clocks each output is the table's, to the last bit; and the
// nearest values really are the nearest: their neighbours lie beyond them.
TEST(ReloadOutputs, AreTheTablesOutputsAndTheNearestOnes) {
  setFloatingPointState();
  crystalMHz = 11.0592;
  computeCycle();
  for (const double wanted : {153.6, 38.0, 1.0005, 0.9}) {
    const ReloadAnswer answer = findReloadValues(11.0592, 12, 65536, wanted);
    ASSERT_TRUE(answer.below && answer.above) << wanted;
    for (const ReloadChoice& choice : {*answer.below, *answer.above}) {
      computeOutput(65536, choice.timerValue);
      EXPECT_EQ(outputKHz, choice.outputKHz) << wanted;
    }
    if (answer.below->timerValue > 0) {
      EXPECT_TRUE(isAtMost(reloadOutputKHz(11.0592, 12, 65536, answer.below->timerValue - 1), wanted));
    }
    EXPECT_TRUE(isBelow(reloadOutputKHz(11.0592, 12, 65536, answer.above->timerValue - 1), wanted));
    EXPECT_FALSE(isAtMost(reloadOutputKHz(11.0592, 12, 65536, answer.below->timerValue + 1), wanted));
  }
}

// Each mode's registers and whether the interrupt reloads them: the
// window's 方式0 is timer 0's mode 2 (8-bit auto-reload), 方式1 its mode 1,
// 方式2 its mode 0 (13-bit: high 8 bits in TH0, low 5 in TL0).
TEST(TimerCode, LoadsTheHardwareModeThatMatchesTheCount) {
  struct Row {
    int mode;
    std::int32_t value;
    const char* tmod;
    const char* th0;
    const char* tl0;
    bool reloadsInInterrupt;
  } rows[] = {
      {0, 253, "| 0x02;", "TH0 = 0xFD;", "TL0 = 0xFD;", false},
      {1, 64536, "| 0x01;", "TH0 = 0xFC;", "TL0 = 0x18;", true},
      {2, 0x1F3A, "| 0x00;", "TH0 = 0xF9;", "TL0 = 0x1A;", true},
  };
  for (const Row& row : rows) {
    const std::string code = cli::timerCode(
        {cli::CodeDialect::keil, &cli::kTimerModes[row.mode], row.value, "12.0000", "1.0000", "0.0000", 12, "P1.0"});
    EXPECT_NE(std::string::npos, code.find(row.tmod)) << code;
    const std::size_t interrupt = code.find("interrupt 1");
    ASSERT_NE(std::string::npos, interrupt) << code;
    EXPECT_LT(code.find(row.th0), interrupt) << code;
    EXPECT_LT(code.find(row.tl0), interrupt) << code;
    EXPECT_EQ(row.reloadsInInterrupt, code.find(row.th0, interrupt) != std::string::npos) << code;
    EXPECT_EQ(row.reloadsInInterrupt, code.find(row.tl0, interrupt) != std::string::npos) << code;
  }
}

TEST(TimerCode, SpeaksEachCompilersDialect) {
  const auto codeFor = [](cli::CodeDialect dialect) {
    return cli::timerCode({dialect, &cli::kTimerModes[0], 253, "11.0592", "153.6000", "0.0000", 12, "P3.5"});
  };
  const std::string keil = codeFor(cli::CodeDialect::keil);
  EXPECT_NE(std::string::npos, keil.find("#include <reg51.h>"));
  EXPECT_NE(std::string::npos, keil.find("sbit OUT_PIN = P3^5;"));
  EXPECT_NE(std::string::npos, keil.find("void timer0_isr(void) interrupt 1"));
  const std::string sdcc = codeFor(cli::CodeDialect::sdcc);
  EXPECT_NE(std::string::npos, sdcc.find("#include <8051.h>"));
  EXPECT_NE(std::string::npos, sdcc.find("#define OUT_PIN P3_5"));
  EXPECT_NE(std::string::npos, sdcc.find("void timer0_isr(void) __interrupt(1)"));
}

// Through the program: the lines of each mode, and the code of the nearer
// value after them.
TEST(ReloadCommand, WritesTheValuesOfEachModeAndTheCode) {
  const CliRun run = runCli({"reload", "--crystal", "12", "--output", "0.5", "--mode", "1", "--code", "sdcc",
                             "--encoding", "utf-8"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_NE(std::string::npos, run.out.find("方式1 16位  定时器值:64536(0xFC18)  输出频率:0.5000KHz  误差:0.0000%"));
  EXPECT_NE(std::string::npos, run.out.find("TH0 = 0xFC;"));
  EXPECT_EQ(std::string::npos, run.out.find("方式0"));

  const CliRun all = runCli({"reload", "--crystal", "12", "--output", "38", "--encoding", "utf-8"});
  ASSERT_EQ(0, all.exitCode) << all.err;
  EXPECT_NE(std::string::npos, all.out.find("方式0 8位自动重装  定时器值:242(0xF2)  输出频率:35.7143KHz  误差:-6.0150%"));
  EXPECT_NE(std::string::npos, all.out.find("方式0 8位自动重装  定时器值:243(0xF3)  输出频率:38.4615KHz  误差:+1.2146%"));
  EXPECT_NE(std::string::npos, all.out.find("方式2 13位"));
}

}  // namespace
}  // namespace quenzar::testing
