// Software delays in the 8051 simulator: from the call to the return, the
// routine takes exactly the cycles it claims, from 10 us to 2 s.

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "cli_process.h"
#include "firmware/delay_code.h"
#include "firmware/delay_loop.h"
#include "simulated_pin.h"
#include "translated_keil.h"

namespace quenzar::testing {
namespace {

// The pin falls just before the call and rises just after it: the time
// between is the routine's cycles plus what the two pin instructions add,
// found once with a routine of nothing but RET (4 cycles with its call).
std::string programAround(const std::string& code, const std::string& name) {
  return "#include <8051.h>\n" + code + "\nvoid main(void)\n{\n    P1_0 = 0;\n    " + name +
         "();\n    P1_0 = 1;\n    " + kDoneStatement + "\n    while (1);\n}\n";
}

std::int64_t measuredCycles(const std::string& program, double crystalMHz) {
  const Simulation simulated = simulateProgram(program, crystalMHz);
  EXPECT_EQ("", simulated.failure);
  EXPECT_EQ(2u, simulated.flipsAt.size());
  if (simulated.flipsAt.size() != 2) return -1;
  return simulated.flipsAt[1] - simulated.flipsAt[0];
}

std::int64_t pinOverhead() {
  static const std::int64_t overhead = [] {
    const firmware::DelayLoop justReturn{};
    const std::string code =
        firmware::delayCode({firmware::CodeDialect::sdcc, justReturn, "delay_none", "12", "0", "0", "0", 12});
    return measuredCycles(programAround(code, "delay_none"), 12) - firmware::delayCycles(justReturn);
  }();
  return overhead;
}

struct Case {
  const char* crystal;
  const char* time;
  std::int64_t cycles;  // worked out by hand: time x crystal / 12, nearest
};

// 11.0592 MHz: 921,600 cycles a second; 10 us is 9.216, so 9. 6 MHz:
// 500,000 a second; 2 s at 24 MHz is 4,000,000.
const Case kCases[] = {
    {"6", "10us", 5},         {"6", "1ms", 500},        {"6", "2s", 1000000},
    {"11.0592", "10us", 9},   {"11.0592", "100us", 92}, {"11.0592", "1ms", 922},
    {"11.0592", "0.5s", 460800}, {"12", "10us", 10},    {"12", "250us", 250},
    {"12", "1ms", 1000},      {"12", "20ms", 20000},    {"24", "10us", 20},
    {"24", "1ms", 2000},      {"24", "2s", 4000000},
};

class Delay : public ::testing::TestWithParam<Case> {};

TEST_P(Delay, TakesExactlyTheCyclesItClaimsFromCallToReturn) {
  const Case& c = GetParam();
  for (const char* dialect : {"sdcc", "keil"}) {
    const CliRun run = runCli({"delay", "--crystal", c.crystal, "--time", c.time, "--code", dialect, "--format", "json"});
    ASSERT_EQ(0, run.exitCode) << run.err;
    const nlohmann::json record = nlohmann::json::parse(run.out);
    ASSERT_EQ(c.cycles, record["cycles"].get<std::int64_t>());
    std::string code = record["code"];
    if (std::string(dialect) == "keil") code = sdccFromKeil(code);
    const std::string name = firmware::delayRoutineName(c.time);
    const std::int64_t measured = measuredCycles(programAround(code, name), std::stod(c.crystal)) - pinOverhead();
    EXPECT_EQ(c.cycles, measured) << dialect << "\n" << code;
    std::printf("| %s MHz, %s | %lld | %lld | %s |\n", c.crystal, c.time, static_cast<long long>(c.cycles),
                static_cast<long long>(measured), dialect);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Delay, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = std::string("Crystal") + info.param.crystal + "_" + info.param.time;
  for (char& c : name) {
    if (c == '.') c = '_';
  }
  return name;
});

// Every count of cycles from a call and a return up to the longest has its
// loops, exact: all of the short ones, the neighbourhood of the longest,
// and a walk in large steps between.
TEST(DelayLoop, IsExactForEveryCountAndRefusesWhatOneRoutineCannotTake) {
  const std::int64_t longest = firmware::longestDelayCycles();
  const auto exact = [](std::int64_t cycles) {
    const auto loop = firmware::delayLoopFor(cycles);
    return loop && firmware::delayCycles(*loop) == cycles;
  };
  for (std::int64_t cycles = 4; cycles < 20000; ++cycles) ASSERT_TRUE(exact(cycles)) << cycles;
  for (std::int64_t cycles = longest - 5000; cycles <= longest; ++cycles) ASSERT_TRUE(exact(cycles)) << cycles;
  for (std::int64_t cycles = 20000; cycles < longest; cycles += 9973) ASSERT_TRUE(exact(cycles)) << cycles;
  EXPECT_FALSE(firmware::delayLoopFor(3));
  EXPECT_FALSE(firmware::delayLoopFor(longest + 1));
}

}  // namespace
}  // namespace quenzar::testing
