#pragma once
// Test helper: C code for the 8051 compiled with SDCC and run in its
// simulator (s51) at a crystal, with the times at which the pin flips, in
// machine cycles of the classic core.

#include <cstdint>
#include <string>
#include <vector>

namespace quenzar::testing {

// What the simulated program does between interrupts: the main loops an
// engineer's program might run, down to the longest instruction.
enum class MainLoop {
  idle,      // while (1); a 2-cycle jump
  multiply,  // MUL AB and a jump: an interrupt may wait 3 cycles for MUL
  mixed,     // MUL, NOP, MOV and a jump: the wait varies from flip to flip
};

struct Simulation {
  std::string failure;                // why it could not run; empty when it ran
  std::vector<std::int64_t> flipsAt;  // machine cycles from reset
  std::vector<std::int64_t> risesAt;  // those of them that went to 1
  std::vector<std::int64_t> tiRisesAt;  // with simulateSending: when TI rose
};

// code: a file with timer0_init() and the timer 0 interrupt routine, as the
// program writes it for SDCC. It runs until `interrupts` timer 0 interrupts
// have been taken; pin is "P1.0".
Simulation simulateTimerCode(const std::string& code, MainLoop loop, double crystalMHz, std::int64_t interrupts,
                             const std::string& pin = "P1.0");

// The same for timer 2 of an 8052: timer2_init(), then the idle loop, until
// its vector (0x002B) has been taken `interrupts` times.
Simulation simulateTimer2Code(const std::string& code, double crystalMHz, std::int64_t interrupts);

// A whole program (with its main) run until it writes the interrupt
// priority register, as `kDoneStatement` does (the start-up code clears the
// internal RAM, but leaves IP alone); the pin's flips on the way.
inline constexpr const char* kDoneStatement = "IP = 0;";
Simulation simulateProgram(const std::string& program, double crystalMHz, const std::string& pin = "P1.0");

// A program that sends bytes over the UART, run until it has written SBUF
// `bytes` times; the flips of P1.0 and the times at which TI rose. An 8052
// (timer 2) where asked, else an 8051.
Simulation simulateSending(const std::string& program, double crystalMHz, int bytes, bool with8052);

// The claim a period keeps, checked on the flips after the first few: each
// flip at most `jitter` cycles from first + i x period, so that the average
// is the period exactly and no error adds up. Empty when it holds.
std::string periodProblem(const std::vector<std::int64_t>& flipsAt, std::int64_t period, std::int64_t jitter);

}  // namespace quenzar::testing
