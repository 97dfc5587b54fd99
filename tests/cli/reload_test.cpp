// The inverse question: the timer value for a wanted output, against cases
// checked by hand, and the C code that loads it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arithmetic/float_environment.h"
#include "calc/reload_value.h"
#include "calc/timer_math.h"
#include "calc/working_variables.h"
#include "cli_process.h"
#include "firmware/divided_reload.h"
#include "firmware/timer_code.h"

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

// Each mode's registers: the window's 方式0 is timer 0's mode 2 (8-bit
// auto-reload), 方式1 its mode 1, 方式2 its mode 0 (13-bit: high 8 bits in
// TH0, low 5 in TL0). Where the hardware does not reload, the routine never
// loads TH0 and TL0 afresh, which would lose the cycles since the overflow:
// it stops the timer and adds value + 7 (16 bits) or + 10 (13 bits), the
// cycles it stands still, to the count.
TEST(TimerCode, LoadsTheModeAndAddsTheReloadWithoutLosingCycles) {
  struct Row {
    int mode;
    std::int32_t value;
    const char* tmod;
    const char* th0;
    const char* tl0;
    std::vector<std::string> routine;  // in this order, in Keil's dialect
  } rows[] = {
      {0, 253, "| 0x02;", "TH0 = 0xFD;", "TL0 = 0xFD;", {"OUT_PIN = !OUT_PIN;"}},
      {1, 64536, "| 0x01;", "TH0 = 0xFC;", "TL0 = 0x18;",
       {"#pragma asm", "CLR   TR0", "MOV   A,#1FH", "ADD   A,TL0", "MOV   TL0,A", "MOV   A,#0FCH", "ADDC  A,TH0",
        "MOV   TH0,A", "SETB  TR0", "#pragma endasm"}},
      {2, 0x1F3A, "| 0x00;", "TH0 = 0xF9;", "TL0 = 0x1A;",
       {"#pragma asm", "CLR   TR0", "MOV   A,TL0", "ADD   A,#04H", "ADDC  A,#0FAH", "SETB  TR0", "#pragma endasm"}},
  };
  for (const Row& row : rows) {
    const std::string code = firmware::timerCode({firmware::CodeDialect::keil, &kCountModes[row.mode],
                                                  row.value, 1, "12.0000", "1.0000", "0.0000", "", 12, "P1.0"});
    EXPECT_NE(std::string::npos, code.find(row.tmod)) << code;
    const std::size_t interrupt = code.find("interrupt 1");
    ASSERT_NE(std::string::npos, interrupt) << code;
    EXPECT_LT(code.find(row.th0), interrupt) << code;
    EXPECT_LT(code.find(row.tl0), interrupt) << code;
    EXPECT_EQ(std::string::npos, code.find("TH0 =", interrupt)) << code;
    EXPECT_EQ(std::string::npos, code.find("TL0 =", interrupt)) << code;
    std::size_t at = interrupt;
    for (const std::string& step : row.routine) {
      at = code.find(step, at);
      ASSERT_NE(std::string::npos, at) << step << "\n" << code;
    }
  }
}

TEST(TimerCode, SpeaksEachCompilersDialect) {
  const auto codeFor = [](firmware::CodeDialect dialect, int mode) {
    return firmware::timerCode(
        {dialect, &kCountModes[mode], 253, 1, "11.0592", "153.6000", "0.0000", "", 12, "P3.5"});
  };
  const std::string keil = codeFor(firmware::CodeDialect::keil, 0);
  EXPECT_NE(std::string::npos, keil.find("#include <reg51.h>"));
  EXPECT_NE(std::string::npos, keil.find("sbit OUT_PIN = P3^5;"));
  EXPECT_NE(std::string::npos, keil.find("void timer0_isr(void) interrupt 1"));
  const std::string sdcc = codeFor(firmware::CodeDialect::sdcc, 0);
  EXPECT_NE(std::string::npos, sdcc.find("#include <8051.h>"));
  EXPECT_NE(std::string::npos, sdcc.find("#define OUT_PIN P3_5"));
  EXPECT_NE(std::string::npos, sdcc.find("void timer0_isr(void) __interrupt(1)"));
  // In assembler the pin is the assembler's bit name.
  EXPECT_NE(std::string::npos, codeFor(firmware::CodeDialect::keil, 1).find("CPL   P3.5"));
  EXPECT_NE(std::string::npos, codeFor(firmware::CodeDialect::sdcc, 1).find("cpl   _P3_5"));
}

// The divider's choice: the nearest output, then the least interrupt load,
// which is the longest count. 12 MHz at 0.3 KHz wants a flip every
// 1666.67 cycles: 1667 is prime, so the nearest product is 1666 = 238 x 7
// (+0.04 %), before 1668 = 139 x 12.
TEST(DividedReload, TakesTheNearestOutputWithTheLongestCount) {
  setFloatingPointState();
  struct Row {
    double crystalMHz, wantedKHz;
    std::int32_t timerValue;
    std::uint32_t divide;
    firmware::Routine routine;
  } rows[] = {
      {12, 0.5, 6, 4, firmware::Routine::divide8},
      {33, 0.05, 6, 110, firmware::Routine::divide8},
      {24, 0.001, 6, 4000, firmware::Routine::divide16},
      {11.0592, 0.001, 0, 1800, firmware::Routine::divide16},
      {12, 0.3, 18, 7, firmware::Routine::divide8},
  };
  for (const Row& row : rows) {
    const auto chosen = firmware::findDividedReload(row.crystalMHz, 12, row.wantedKHz);
    ASSERT_TRUE(chosen) << row.crystalMHz << " " << row.wantedKHz;
    EXPECT_EQ(row.timerValue, chosen->timerValue) << row.crystalMHz << " " << row.wantedKHz;
    EXPECT_EQ(row.divide, chosen->divide) << row.crystalMHz << " " << row.wantedKHz;
    EXPECT_EQ(row.routine, chosen->routine);
  }
  const auto near = firmware::findDividedReload(12, 12, 0.3);
  EXPECT_NEAR(0.04, near->errorPercent, 0.001);
  // A flip every 10^8 cycles is beyond 65536 overflows of 256 cycles.
  EXPECT_FALSE(firmware::findDividedReload(12, 12, 5e-6));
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

// Asked by the tick: the same lines after the head line, and the same code.
TEST(ReloadCommand, AnIntervalIsTheSameQuestionAsItsOutput) {
  for (const auto& [interval, output] : {std::pair{"1ms", "0.5"}, {"250us", "2"}, {"0.5s", "0.001"}}) {
    const auto answer = [](const char* option, const char* value) {
      const CliRun run = runCli({"reload", "--crystal", "24", option, value, "--code", "sdcc", "--encoding", "utf-8"});
      EXPECT_EQ(0, run.exitCode) << run.err;
      return run.out.substr(run.out.find('\n'));
    };
    EXPECT_EQ(answer("--output", output), answer("--interval", interval)) << interval;
  }
  const CliRun head = runCli({"reload", "--crystal", "12", "--interval", "250 us", "--encoding", "utf-8"});
  // The line end is the platform's: CR LF under Windows.
  EXPECT_EQ(0u, head.out.find("晶振频率:12.0000MHz  每个机器周期12个时钟  想要的溢出间隔:250.0000us（输出频率:2.0000KHz）"))
      << head.out;
}

// Without --mode, the modes whose count is too short give no code and say
// so; the others still give theirs.
TEST(ReloadCommand, GivesTheCodeThatKeepsItsPeriodAndNamesTheRest) {
  const CliRun run = runCli({"reload", "--crystal", "33", "--output", "100", "--code", "sdcc", "--encoding", "utf-8"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_NE(std::string::npos, run.err.find(messageBytes("方式1 的定时器值 65522 两次溢出只隔 14 个机器周期")));
  EXPECT_NE(std::string::npos, run.err.find(messageBytes("方式2 的定时器值 8178 两次溢出只隔 14 个机器周期")));
  EXPECT_EQ(1u, [&] {
    std::size_t n = 0;
    for (std::size_t at = run.out.find("void timer0_init"); at != std::string::npos;
         at = run.out.find("void timer0_init", at + 1)) {
      ++n;
    }
    return n;
  }());
  EXPECT_NE(std::string::npos, run.out.find("TMOD = (TMOD & 0xF0) | 0x02;"));
}

}  // namespace
}  // namespace quenzar::testing
