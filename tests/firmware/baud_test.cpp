// Baud rates in the 8051 simulator: the UART set up by the generated code
// sends byte after byte, and the machine cycles between two transmit-done
// flags are ten bit times of the rate the lines claim.

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "cli_process.h"
#include "simulated_pin.h"
#include "translated_keil.h"

namespace quenzar::testing {
namespace {

// The sending loop is the test's: it writes the next byte as soon as TI
// rises. s51 raises TI at the end of the stop bit (the chip itself at its
// start, which leaves the program a bit's time to write the next byte), so
// in s51 the interval between two TIs is ten bit times plus at most the
// loop's three cycles from TI to the write, less where the UART's own
// clock swallows them. A reload one count off would move it by ten bit
// times' worth: 27 cycles or more at these rates.
constexpr double kLoopCycles = 3;

std::string sendingProgram(const std::string& code) {
  return code +
         "\nvoid main(void)\n{\n    uart_init();\n    __asm\n    mov  _SBUF,#0x55\n00100$:\n"
         "    jnb  _TI,00100$\n    clr  _TI\n    mov  _SBUF,#0x55\n    sjmp 00100$\n    __endasm;\n}\n";
}

struct Case {
  const char* name;
  const char* crystal;
  const char* baud;
  const char* timer;
  const char* smod;  // "" for the program's choice
  std::int64_t reload;
  double byteCycles;  // ten bit times in machine cycles, worked out by hand
};

// Timer 1: a bit is 32 x (256 - TH1) / 2^SMOD machine cycles; timer 2:
// 32 x (65536 - RCAP2) / 12. 11.0592 MHz, 9600: TH1 = 253, 96 cycles a bit.
// 12 MHz, 4800, SMOD 1: TH1 = 243 (0xF3), 208 cycles, +0.16 %. Timer 2 at
// 11.0592 MHz, 115200: RCAP2 = 65533 (0xFFFD), 8 cycles. 12 MHz, 9600 on
// timer 2: 39 counts, 104 cycles, +0.16 %.
// s51's 8052 runs the UART from timer 1 at twice the rate the chip does,
// so timer 1 runs on its 8051, timer 2 on its 8052.
const Case kCases[] = {
    {"BaudCrystal9600", "11.0592", "9600", "1", "0", 253, 960},
    {"TwelveMHz4800Doubled", "12", "4800", "1", "1", 243, 2080},
    {"BaudCrystal19200", "11.0592", "19200", "1", "", 253, 480},
    {"DoubleBaudCrystal57600", "22.1184", "57600", "1", "1", 254, 320},
    {"BaudCrystal115200Timer2", "11.0592", "115200", "2", "", 65533, 80},
    {"TwelveMHz9600Timer2", "12", "9600", "2", "", 65497, 1040},
    {"DoubleBaudCrystal115200Timer2", "22.1184", "115200", "2", "", 65530, 160},
};

class Baud : public ::testing::TestWithParam<Case> {};

TEST_P(Baud, SendsEachByteInTenBitTimes) {
  const Case& c = GetParam();
  for (const char* dialect : {"sdcc", "keil"}) {
    std::vector<std::string> args = {"baud", "--crystal", c.crystal, "--baud", c.baud, "--timer", c.timer,
                                     "--code", dialect, "--format", "json"};
    if (*c.smod != '\0') args.insert(args.end(), {"--smod", c.smod});
    const CliRun run = runCli(args);
    ASSERT_EQ(0, run.exitCode) << run.err;
    std::istringstream lines(run.out);
    std::string firstLine;
    std::getline(lines, firstLine);
    const nlohmann::json record = nlohmann::json::parse(firstLine);
    ASSERT_EQ(c.reload, record["reload"].get<std::int64_t>()) << run.out;
    std::string code = record["code"];
    if (std::string(dialect) == "keil") code = sdccFromKeil(code);
    const Simulation sent = simulateSending(sendingProgram(code), std::stod(c.crystal), 26, *c.timer == '2');
    ASSERT_EQ("", sent.failure) << code;
    ASSERT_GE(sent.tiRisesAt.size(), 23u) << code;
    // After the first two bytes, 20 bytes.
    const double interval = static_cast<double>(sent.tiRisesAt[22] - sent.tiRisesAt[2]) / 20.0;
    EXPECT_GE(interval, c.byteCycles) << dialect << "\n" << code;
    EXPECT_LE(interval, c.byteCycles + kLoopCycles) << dialect << "\n" << code;
    std::printf("| %s MHz, %s baud, timer %s | %.0f | %.2f | %s |\n", c.crystal, c.baud, c.timer, c.byteCycles,
                interval, dialect);
    // The rate the line claims is this byte time: ten bits of it.
    const double claimed = record["rate"];
    EXPECT_NEAR(c.byteCycles, 10.0 * std::stod(c.crystal) * 1e6 / 12.0 / claimed, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Baud, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The hand-checked settings of the lines and the verdict's rule.
TEST(BaudLines, GiveTheHandCheckedSettingsAndVerdicts) {
  const CliRun twelve = runCli({"baud", "--crystal", "12", "--baud", "9600", "--encoding", "utf-8"});
  ASSERT_EQ(0, twelve.exitCode) << twelve.err;
  EXPECT_NE(std::string::npos, twelve.out.find("误差:-6.99%  不可用（误差超过 ±2.3%）")) << twelve.out;
  const CliRun both = runCli({"baud", "--crystal", "12", "--baud", "9600", "--smod", "0", "--encoding", "utf-8"});
  EXPECT_NE(std::string::npos, both.out.find("TH1:253(0xFD)  实际波特率:10416.67  误差:+8.51%  不可用")) << both.out;
  const CliRun doubled = runCli({"baud", "--crystal", "12", "--baud", "4800", "--smod", "1", "--encoding", "utf-8"});
  EXPECT_NE(std::string::npos, doubled.out.find("TH1:243(0xF3)  实际波特率:4807.69  误差:+0.16%  可用")) << doubled.out;
  const CliRun exact = runCli({"baud", "--crystal", "11.0592", "--baud", "9600", "--encoding", "utf-8"});
  EXPECT_NE(std::string::npos, exact.out.find("波特率:9600  SMOD:0  TH1:253(0xFD)  实际波特率:9600.00  误差:0.00%  可用"))
      << exact.out;
  // The crystal search: 11.0592 and 22.1184 MHz give both rates exactly on timer 2.
  const CliRun search = runCli({"baud", "--start", "11", "--end", "23", "--step", "0.0001", "--baud", "9600,115200",
                                "--timer", "2", "--error", "0.01", "--encoding", "utf-8"});
  ASSERT_EQ(0, search.exitCode) << search.err;
  EXPECT_NE(std::string::npos, search.out.find("晶振频率:11.0592MHz  波特率9600:RCAP2=0xFFDC 误差:0.00%  "
                                               "波特率115200:RCAP2=0xFFFD 误差:0.00%"))
      << search.out;
  EXPECT_NE(std::string::npos, search.out.find("晶振频率:22.1184MHz")) << search.out;
}

}  // namespace
}  // namespace quenzar::testing
