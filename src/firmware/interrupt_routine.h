#pragma once
// The interrupt routines of timer 0 that the generated C code uses, one
// table of instructions each, and the cycle counts that follow from them.
//
// Each count is taken from the table, never written twice: the cycles the
// timer stands still while a routine adds its reload value, the routine's
// length, and from it the shortest count between overflows that it keeps.
// Cycles are machine cycles of the classic core (the 6-clock cores run the
// same instructions in the same machine cycles).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quenzar::firmware {

enum class CodeDialect { keil, sdcc };

enum class Routine {
  toggle,    // 8-bit auto reload: the hardware reloads, the routine flips the pin
  reload16,  // 16-bit count: the routine adds the reload value to the running count
  reload13,  // 13-bit count: the same in 13 bits
  divide8,   // 8-bit auto reload, the pin flipped every k-th overflow, k up to 256
  divide16,  // the same with a 16-bit divider, k up to 65536
};

// One instruction: its text in each dialect's assembler (or a C statement
// for the toggle), its machine cycles and a comment (UTF-8). In the texts
// {PIN} is the pin, {LO} and {HI} the bytes of the value to add, {K}, {L}
// and {H} the divider's reload bytes, {SKIP} the routine's exit label.
struct Instruction {
  std::string_view keil, sdcc;
  int cycles;
  std::string_view comment;
  enum class Timer { runs, stops, starts } timer = Timer::runs;
};

inline constexpr int kInterruptCallCycles = 2;  // the LCALL the hardware makes to the vector
inline constexpr int kReturnCycles = 2;         // RETI
// After RETI the core runs one instruction of the interrupted program before
// it takes the next interrupt; the longest (MUL, DIV) takes 4 cycles, and an
// interrupt that arrives while one runs waits up to 3 cycles more.
inline constexpr int kLongestInstructionCycles = 4;
inline constexpr int kToggleJitterCycles = kLongestInstructionCycles - 1;

std::span<const Instruction> instructionsOf(Routine routine);
// The routine is C (the toggle) rather than assembler.
bool isWrittenInC(Routine routine);

// Cycles from the vector to the end of RETI on the longest path.
int routineCycles(Routine routine);
// Cycles in which the timer does not count: after the instruction that
// stops it, up to and including the one that starts it again. The routine
// adds them to its reload value, so the stop costs the period nothing.
int stoppedCycles(Routine routine);
// The shortest count between overflows that the routine keeps exact: the
// call, the routine and the one instruction after it must fit in between.
int shortestCount(Routine routine);

// The routine's values: what it adds to the running count (reload plus
// the stopped cycles, in the count's width) or the divider it counts down.
struct RoutineValues {
  std::uint32_t added = 0;  // reload16, reload13
  std::uint32_t divide = 1;  // divide8, divide16
};
// The value the routine adds for a timer value of a count without hardware
// reload: timer value + stopped cycles, in the count's width.
std::uint32_t addedValue(Routine routine, std::uint32_t timerValue);

// Cycles spent in the routine per flip of the pin, calls included, for the
// divider k (1 for the routines without one).
std::int64_t cyclesPerFlip(Routine routine, std::uint32_t divide);

// The routine's body in a dialect, one line each, indented by four spaces,
// comments lined up, without RETI (each dialect's frame adds it). pin is
// "P1.0".
std::string routineText(Routine routine, CodeDialect dialect, const RoutineValues& values, std::string_view pin);

}  // namespace quenzar::firmware
