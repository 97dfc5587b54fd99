#include "simulated_pin.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quenzar::testing {
namespace {

namespace fs = std::filesystem;

std::string mainOf(MainLoop loop) {
  switch (loop) {
    case MainLoop::idle: return "while (1);";
    case MainLoop::multiply: return "while (1) { __asm\n    mul ab\n    __endasm; }";
    case MainLoop::mixed: return "while (1) { __asm\n    mul ab\n    nop\n    mov a,#1\n    __endasm; }";
  }
  return {};
}

// The pin's bit address: P0 at 0x80, P1 at 0x90, P2 at 0xA0, P3 at 0xB0.
unsigned bitAddress(const std::string& pin) {
  return 0x80u + 0x10u * static_cast<unsigned>(pin[1] - '0') + static_cast<unsigned>(pin[3] - '0');
}

int runQuietly(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Compiles program, runs s51 with `stop` (its commands between loading and
// quitting) and reads the pin's flips from the value change dump.
Simulation simulate(const std::string& program, double crystalMHz, const std::string& pin, const std::string& stop,
                    const std::string& simulator = " -t 8051", bool watchTransmit = false) {
  Simulation result;
  const fs::path folder = fs::temp_directory_path() / ("quenzar-s51-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "program.c") << program;
  if (runQuietly("cd '" + folder.string() + "' && " QUENZAR_SDCC " -mmcs51 program.c") != 0) {
    result.failure = "SDCC did not compile:\n" + program;
    fs::remove_all(folder);
    return result;
  }
  char start[256];
  std::snprintf(start, sizeof start,
                "file \"program.ihx\"\nset hw vcd[0] output \"pin.vcd\"\nset hw vcd[0] add bits 0x%02X\n%s"
                "set hw vcd[0] start\n",
                bitAddress(pin), watchTransmit ? "set hw vcd[0] add bits 0x99\n" : "");
  std::ofstream(folder / "commands") << start << stop << "set hw vcd[0] stop\nquit\n";
  char frequency[64];
  std::snprintf(frequency, sizeof frequency, "%.6fM", crystalMHz);
  if (runQuietly("cd '" + folder.string() + "' && " QUENZAR_S51 + simulator + " -X " + frequency +
                 " -C commands </dev/null") != 0) {
    result.failure = "s51 did not run";
  }
  // Value changes: "#<picoseconds>" then "0!" or "1!"; the first value,
  // under $dumpvars, is the pin's state at reset.
  std::ifstream vcd(folder / "pin.vcd");
  const double picosecondsPerCycle = 12.0 * 1e6 / crystalMHz;
  std::string line;
  double at = -1;
  bool values = false;
  bool rising = false;
  while (std::getline(vcd, line)) {
    if (line == "$end") values = true;
    if (!values || line.empty()) continue;
    if (line[0] == '#') {
      at = std::stod(line.substr(1));
    } else if ((line == "1\"") && at > 0) {
      result.tiRisesAt.push_back(std::llround(at / picosecondsPerCycle));
    } else if ((line == "0!" || line == "1!") && at > 0) {
      const std::int64_t cycle = std::llround(at / picosecondsPerCycle);
      // s51 notes a write of the same value again too; only changes count.
      if (!result.flipsAt.empty() && (line == "1!") == rising) continue;
      rising = line == "1!";
      result.flipsAt.push_back(cycle);
      if (rising) result.risesAt.push_back(cycle);
    }
  }
  fs::remove_all(folder);
  if (result.flipsAt.empty() && result.tiRisesAt.empty() && result.failure.empty()) {
    result.failure = "the pin never flipped";
  }
  return result;
}

}  // namespace

Simulation simulateTimerCode(const std::string& code, MainLoop loop, double crystalMHz, std::int64_t interrupts,
                             const std::string& pin) {
  // The vector of timer 0 is 0x000B: stop when it has been taken so often.
  // s51 counts a breakpoint's hits reliably only up to some tens of
  // thousands, so a long run is a few runs of one breakpoint.
  constexpr std::int64_t kHitsPerRun = 50000;
  const std::int64_t runs = (interrupts + kHitsPerRun - 1) / kHitsPerRun;
  std::string stop = "break 0x000b " + std::to_string((interrupts + runs - 1) / runs) + "\n";
  for (std::int64_t i = 0; i < runs; ++i) stop += "run\n";
  return simulate(code + "\nvoid main(void)\n{\n    timer0_init();\n    " + mainOf(loop) + "\n}\n", crystalMHz, pin,
                  stop);
}

Simulation simulateTimer2Code(const std::string& code, double crystalMHz, std::int64_t interrupts) {
  return simulate(code + "\nvoid main(void)\n{\n    timer2_init();\n    while (1);\n}\n", crystalMHz, "P1.0",
                  "break 0x002b " + std::to_string(interrupts) + "\nrun\n", " -t 52");
}

Simulation simulateProgram(const std::string& program, double crystalMHz, const std::string& pin) {
  return simulate(program, crystalMHz, pin, "break sfr w 0xb8\nrun\n");
}

Simulation simulateSending(const std::string& program, double crystalMHz, int bytes, bool with8052) {
  // s51's UART sends only where its output goes somewhere: a file in the
  // folder, removed with it.
  return simulate(program, crystalMHz, "P1.0", "break sfr w 0x99 " + std::to_string(bytes) + "\nrun\n",
                  with8052 ? " -t 52 -s serial.out" : " -t 8051 -s serial.out", true);
}

std::string periodProblem(const std::vector<std::int64_t>& flipsAt, std::int64_t period, std::int64_t jitter) {
  // The first flips follow the start, not the steady state.
  constexpr std::size_t kSettling = 2;
  constexpr std::size_t kPeriods = 20;  // full output periods: twice as many flips
  if (flipsAt.size() < kSettling + 2 * kPeriods + 1) {
    return "only " + std::to_string(flipsAt.size()) + " flips";
  }
  const std::int64_t first = flipsAt[kSettling];
  for (std::size_t i = kSettling + 1; i < flipsAt.size(); ++i) {
    const std::int64_t due = first + static_cast<std::int64_t>(i - kSettling) * period;
    if (std::llabs(flipsAt[i] - due) > jitter || std::llabs(flipsAt[i] - flipsAt[i - 1] - period) > jitter) {
      std::ostringstream text;
      text << "flip " << i << " at cycle " << flipsAt[i] << ", due at " << due << " (period " << period
           << ", last gap " << flipsAt[i] - flipsAt[i - 1] << ", jitter allowed " << jitter << ")";
      return text.str();
    }
  }
  return {};
}

}  // namespace quenzar::testing
