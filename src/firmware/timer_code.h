#pragma once
// C source that sets timer 0 to a count mode and timer value and flips a pin
// on every overflow (or every k-th, with the software divider), ready to
// paste into a project for the Keil C51 or the SDCC compiler. The period it
// states is the one the code keeps, to the machine cycle.

#include <cstdint>
#include <string>

#include "firmware/interrupt_routine.h"
#include "firmware/timer0_registers.h"

namespace quenzar::firmware {

struct TimerCodeRequest {
  CodeDialect dialect = CodeDialect::keil;
  const CountMode* mode = nullptr;
  std::int32_t timerValue = 0;
  std::uint32_t divide = 1;  // above 1 only with the 8-bit auto reload
  std::string crystal;       // the texts shown in the comment, as the lines show them
  std::string output;
  std::string error;
  std::string interruptLoad;  // with a divider
  int clocksPerCycle = 12;
  std::string pin;  // "P1.0"
};

// The routine that keeps the mode's period: the hardware's reload, the
// routine's own, or the divider.
Routine routineFor(const CountMode& mode, std::uint32_t divide);

// UTF-8, lines ending in LF.
std::string timerCode(const TimerCodeRequest& request);

}  // namespace quenzar::firmware
