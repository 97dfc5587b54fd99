// Timer 2 of the 8052 in the simulator: the tick's interrupt flips the pin
// at the period the lines claim; the clock output, which the simulator does
// not model, loads the registers its formula needs.

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>
#include <regex>
#include <sstream>
#include <string>

#include "cli_process.h"
#include "code_record.h"
#include "firmware/interrupt_routine.h"
#include "simulated_pin.h"
#include "translated_keil.h"

namespace quenzar::testing {
namespace {

struct Case {
  const char* crystal;
  const char* ask;
  const char* value;
  std::int64_t cycles;  // worked out by hand: crystal / 12 x interval, nearest
};

// 12 MHz every 1 ms: 1000 cycles; 11.0592 MHz at 0.5 KHz: 921.6, 922;
// 6 MHz every 250 us: 125; 24 MHz at 20 Hz: 50,000.
const Case kTicks[] = {
    {"12", "--interval", "1ms", 1000},
    {"11.0592", "--output", "0.5", 922},
    {"6", "--interval", "250us", 125},
    {"24", "--output", "0.02", 50000},
};

class Timer2Tick : public ::testing::TestWithParam<Case> {};

TEST_P(Timer2Tick, FlipsThePinAtThePeriodItClaims) {
  const Case& c = GetParam();
  for (const char* dialect : {"sdcc", "keil"}) {
    const CliRun run = runCli({"timer2", "--crystal", c.crystal, c.ask, c.value, "--code", dialect, "--format", "json"});
    ASSERT_EQ(0, run.exitCode) << run.err;
    const nlohmann::json record = codeRecord(run.out);
    ASSERT_EQ(c.cycles, record["cycles"].get<std::int64_t>()) << run.out;
    std::string code = record["code"];
    if (std::string(dialect) == "keil") code = sdccFromKeil(code);
    const Simulation simulated = simulateTimer2Code(code, std::stod(c.crystal), 46);
    ASSERT_EQ("", simulated.failure) << code;
    EXPECT_EQ("", periodProblem(simulated.flipsAt, c.cycles, firmware::kToggleJitterCycles)) << dialect << "\n" << code;
    const std::vector<std::int64_t>& at = simulated.flipsAt;
    if (at.size() > 42) {
      std::printf("| %s MHz, %s %s | %lld | %.3f | %s |\n", c.crystal, c.ask, c.value,
                  static_cast<long long>(c.cycles), static_cast<double>(at[42] - at[2]) / 40.0, dialect);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Timer2Tick, ::testing::ValuesIn(kTicks), [](const auto& info) {
  std::string name = std::string("Crystal") + info.param.crystal + "_" + info.param.value;
  for (char& ch : name) {
    if (ch == '.') ch = '_';
  }
  return name;
});

// The clock output: crystal / (4 x (65536 - RCAP2)). 11.0592 MHz at 38 KHz:
// 72.76 counts, 73 gives 37.8740 KHz; 12 MHz at 1 KHz: 3000 counts, exact.
TEST(Timer2Clock, LoadsTheRegistersOfItsFormula) {
  struct Row {
    const char* crystal;
    const char* output;
    std::int64_t count;
  } rows[] = {{"11.0592", "38", 73}, {"12", "1", 3000}, {"24", "100", 60}};
  for (const Row& row : rows) {
    const CliRun run = runCli({"timer2", "--crystal", row.crystal, "--output", row.output, "--use", "clock", "--code",
                               "sdcc", "--format", "json"});
    ASSERT_EQ(0, run.exitCode) << run.err;
    const nlohmann::json record = codeRecord(run.out);
    const std::string code = record["code"];
    std::smatch high, low;
    ASSERT_TRUE(std::regex_search(code, high, std::regex(R"(RCAP2H = 0x([0-9A-F]{2});)")));
    ASSERT_TRUE(std::regex_search(code, low, std::regex(R"(RCAP2L = 0x([0-9A-F]{2});)")));
    const std::int64_t rcap2 = std::stoll(high[1], nullptr, 16) * 256 + std::stoll(low[1], nullptr, 16);
    EXPECT_EQ(row.count, 65536 - rcap2);
    EXPECT_NE(std::string::npos, code.find("T2MOD = 0x02;"));
    const double formula = std::stod(row.crystal) * 1e6 / (4.0 * static_cast<double>(65536 - rcap2)) / 1000.0;
    EXPECT_NEAR(formula, record["outputKHz"].get<double>(), formula * 1e-12);
  }
}

// Counts too short for the tick's interrupt give no code: the clock output
// needs none.
TEST(Timer2Tick, RefusesCodeForACountTooShortForItsInterrupt) {
  const CliRun run = runCli({"timer2", "--crystal", "12", "--output", "100", "--code", "sdcc"});
  EXPECT_EQ(2, run.exitCode);
  EXPECT_NE(std::string::npos, run.err.find(messageBytes("改用 --use clock"))) << run.err;
}

}  // namespace
}  // namespace quenzar::testing
