// The code that reload --code writes, compiled with SDCC and run in the 8051
// simulator: the pin flips at the period the code claims, to the machine
// cycle, in every count mode and with the software divider.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "cli_process.h"
#include "code_record.h"
#include "firmware/interrupt_routine.h"
#include "firmware/timer_code.h"
#include "simulated_pin.h"
#include "translated_keil.h"

namespace quenzar::testing {
namespace {

constexpr std::int64_t kJitter = firmware::kToggleJitterCycles;

struct Case {
  const char* name;
  const char* crystal;
  const char* ask;  // --output (KHz) or --interval
  const char* value;
  const char* mode;
  std::int64_t cycles;  // machine cycles between flips, worked out by hand
  std::int64_t divide;
};

// Machine cycles per second are crystal / 12; a flip every half period of
// the output. 11.0592 MHz at 0.5 KHz: 921.6, the nearest count 922.
// 22.1184 MHz at 2 KHz: 460.8, 461. 33 MHz at 100 KHz: 13.75, 14. The
// divider takes the longest count that reaches the product exactly:
// 12 MHz at 0.5 KHz is 250 x 4; 33 MHz every 10 ms is 27,500 = 250 x 110;
// 24 MHz at 1 Hz is 1,000,000 = 250 x 4000 (two bytes of divider);
// 11.0592 MHz every 0.5 s is 460,800 = 256 x 1800.
const Case kCases[] = {
    {"TwelveMHzHalfKHz16Bit", "12", "--output", "0.5", "1", 1000, 1},
    {"BaudCrystalHalfKHz16Bit", "11.0592", "--output", "0.5", "1", 922, 1},
    {"TwentyFourMHzOneKHz13Bit", "24", "--output", "1", "2", 1000, 1},
    {"BaudCrystalTwoKHz13Bit", "22.1184", "--output", "2", "2", 461, 1},
    {"TwelveMHzFiftyHz16Bit", "12", "--output", "0.05", "1", 10000, 1},
    {"SixMHzTenHz16Bit", "6", "--output", "0.01", "1", 25000, 1},
    {"TwelveMHzFourKHzAutoReload", "12", "--output", "4", "0", 125, 1},
    {"BaudCrystal1800HzAutoReload", "11.0592", "--output", "1.8", "0", 256, 1},
    {"ThirtyThreeMHz100KHzAutoReload", "33", "--output", "100", "0", 14, 1},
    {"TwelveMHzMillisecondTick16Bit", "12", "--interval", "1ms", "1", 1000, 1},
    {"SixMHz250usTick13Bit", "6", "--interval", "250us", "2", 125, 1},
    {"BaudCrystal100usTick16Bit", "22.1184", "--interval", "100us", "1", 184, 1},
    {"TwelveMHzHalfKHzDivided", "12", "--output", "0.5", "0", 1000, 4},
    {"ThirtyThreeMHz10msDivided", "33", "--interval", "10ms", "0", 27500, 110},
    {"TwentyFourMHzOneHzDivided", "24", "--output", "0.001", "0", 1000000, 4000},
    {"BaudCrystalHalfSecondDivided", "11.0592", "--interval", "0.5s", "0", 460800, 1800},
};

class GeneratedCode : public ::testing::TestWithParam<Case> {};

TEST_P(GeneratedCode, FlipsThePinAtThePeriodItClaims) {
  const Case& c = GetParam();
  const CliRun run = runCli({"reload", "--crystal", c.crystal, c.ask, c.value, "--mode", c.mode, "--code", "sdcc",
                             "--format", "json"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const nlohmann::json record = codeRecord(run.out);
  ASSERT_FALSE(record.is_null()) << run.out;
  const std::int64_t cycles = record["cycles"];
  ASSERT_EQ(c.cycles, cycles) << run.out;
  ASSERT_EQ(c.divide, record["divide"].get<std::int64_t>());

  // What the lines print is this period's output, and the comment says it.
  const double crystal = std::stod(c.crystal);
  const double output = 500.0 * crystal / (12.0 * static_cast<double>(cycles));
  EXPECT_NEAR(output, record["outputKHz"].get<double>(), output * 1e-12);
  const std::string code = record["code"];
  const std::string claim = c.divide == 1 ? "每 " + std::to_string(cycles) + " 个机器周期溢出一次"
                                          : "（每 " + std::to_string(cycles) + " 个机器周期）";
  EXPECT_NE(std::string::npos, code.find(claim)) << code;

  // The idle loop everywhere; a loop with the longest instructions where
  // the run is short enough to simulate twice.
  const std::int64_t interrupts = 46 * c.divide;
  for (const MainLoop loop : {MainLoop::idle, MainLoop::mixed}) {
    if (loop == MainLoop::mixed && cycles > 30000) continue;
    const Simulation simulated = simulateTimerCode(code, loop, crystal, interrupts);
    ASSERT_EQ("", simulated.failure);
    EXPECT_EQ("", periodProblem(simulated.flipsAt, cycles, kJitter)) << static_cast<int>(loop) << "\n" << code;
    // The figures for the record: the mean over whole output periods after
    // the start, and the shortest and longest single flip interval.
    const std::vector<std::int64_t>& at = simulated.flipsAt;
    const std::size_t first = 2, last = first + 40;
    if (at.size() > last) {
      std::int64_t shortest = at[first + 1] - at[first], longest = shortest;
      for (std::size_t i = first + 1; i <= last; ++i) {
        shortest = std::min(shortest, at[i] - at[i - 1]);
        longest = std::max(longest, at[i] - at[i - 1]);
      }
      std::printf("| %s, %s %s, mode %s | %lld | %.3f | %lld..%lld | %s |\n", c.crystal, c.ask, c.value, c.mode,
                  static_cast<long long>(cycles), static_cast<double>(at[last] - at[first]) / 40.0,
                  static_cast<long long>(shortest), static_cast<long long>(longest),
                  loop == MainLoop::idle ? "while (1);" : "MUL, NOP, MOV loop");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratedCode, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Keil C51 cannot run here. Its code is the same construction written in
// Keil's dialect; translated token by token into SDCC's (translated_keil.h),
// it must keep the same periods.
struct KeilCase {
  const char* name;
  const char* crystal;
  const char* output;
  const char* mode;
  std::int64_t cycles, divide;
};

const KeilCase kKeilCases[] = {
    {"SixteenBit", "12", "0.5", "1", 1000, 1},
    {"ThirteenBit", "24", "1", "2", 1000, 1},
    {"AutoReload", "12", "4", "0", 125, 1},
    {"DividedByOneByte", "12", "0.5", "0", 1000, 4},
    {"DividedByTwoBytes", "12", "0.001", "0", 500000, 2000},
};

class KeilCode : public ::testing::TestWithParam<KeilCase> {};

TEST_P(KeilCode, TranslatedToSdccKeepsTheSamePeriod) {
  const KeilCase& c = GetParam();
  const CliRun run = runCli({"reload", "--crystal", c.crystal, "--output", c.output, "--mode", c.mode, "--code", "keil",
                             "--format", "json"});
  ASSERT_EQ(0, run.exitCode) << run.err;
  const nlohmann::json record = codeRecord(run.out);
  ASSERT_EQ(c.cycles, record["cycles"].get<std::int64_t>());
  const std::string translated = sdccFromKeil(record["code"]);
  const Simulation simulated = simulateTimerCode(translated, MainLoop::mixed, std::stod(c.crystal), 46 * c.divide);
  ASSERT_EQ("", simulated.failure);
  EXPECT_EQ("", periodProblem(simulated.flipsAt, c.cycles, kJitter)) << translated;
}

INSTANTIATE_TEST_SUITE_P(Cases, KeilCode, ::testing::ValuesIn(kKeilCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The shortest count each routine keeps, measured: at it the period holds
// with every main loop; one cycle less, and an interrupt that waits for MUL
// is taken too late and the period is lost. The dividers flip the pin on one
// overflow in k, so they catch up and may keep shorter counts still; theirs
// is the same rule, and it holds.
TEST(ShortestCount, IsWhatTheSimulatorMeasures) {
  struct Row {
    firmware::Routine routine;
    int mode;
    std::uint32_t divide;
    bool lostBelow;
  } rows[] = {
      {firmware::Routine::toggle, 0, 1, true},      {firmware::Routine::reload16, 1, 1, true},
      {firmware::Routine::reload13, 2, 1, true},    {firmware::Routine::divide8, 0, 3, false},
      {firmware::Routine::divide16, 0, 258, false},
  };
  const auto keeps = [](const Row& row, std::int64_t count) {
    const CountMode& mode = kCountModes[row.mode];
    const auto value = static_cast<std::int32_t>(mode.modulus - static_cast<double>(count));
    const std::string code = firmware::timerCode(
        {firmware::CodeDialect::sdcc, &mode, value, row.divide, "12.0000", "-", "-", "-", 12, "P1.0"});
    for (const MainLoop loop : {MainLoop::idle, MainLoop::multiply, MainLoop::mixed}) {
      const Simulation simulated = simulateTimerCode(code, loop, 12, 46 * row.divide);
      if (!simulated.failure.empty()) ADD_FAILURE() << simulated.failure;
      if (!periodProblem(simulated.flipsAt, count * row.divide, kJitter).empty()) return false;
    }
    return true;
  };
  for (const Row& row : rows) {
    const int shortest = firmware::shortestCount(row.routine);
    ASSERT_EQ(row.routine, firmware::routineFor(kCountModes[row.mode], row.divide));
    EXPECT_TRUE(keeps(row, shortest)) << shortest;
    if (row.lostBelow) {
      EXPECT_FALSE(keeps(row, shortest - 1)) << shortest;
    }
    std::int64_t measured = shortest;
    while (measured > 2 && keeps(row, measured - 1)) --measured;
    std::printf("routine %d: shortest count %d, measured %lld\n", static_cast<int>(row.routine), shortest,
                static_cast<long long>(measured));
  }
}

}  // namespace
}  // namespace quenzar::testing
