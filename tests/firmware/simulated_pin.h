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
};

// code: a file with timer0_init() and the timer 0 interrupt routine, as the
// program writes it for SDCC. It runs until `interrupts` timer 0 interrupts
// have been taken; pin is "P1.0".
Simulation simulateTimerCode(const std::string& code, MainLoop loop, double crystalMHz, std::int64_t interrupts,
                             const std::string& pin = "P1.0");

// A whole program (with its main) run until it writes the interrupt
// priority register, as `kDoneStatement` does (the start-up code clears the
// internal RAM, but leaves IP alone); the pin's flips on the way.
inline constexpr const char* kDoneStatement = "IP = 0;";
Simulation simulateProgram(const std::string& program, double crystalMHz, const std::string& pin = "P1.0");

// The claim a period keeps, checked on the flips after the first few: each
// flip at most `jitter` cycles from first + i x period, so that the average
// is the period exactly and no error adds up. Empty when it holds.
std::string periodProblem(const std::vector<std::int64_t>& flipsAt, std::int64_t period, std::int64_t jitter);

}  // namespace quenzar::testing
