#pragma once
// C source for the 8052's timer 2, for the Keil C51 or the SDCC compiler:
// a tick from its 16-bit auto reload with an interrupt that flips a pin, or
// the programmable clock output on T2 (P1.0), a square wave that needs no
// interrupt at all.

#include <cstdint>
#include <string>

#include "firmware/interrupt_routine.h"

namespace quenzar::firmware {

struct Timer2CodeRequest {
  CodeDialect dialect = CodeDialect::keil;
  bool clockOut = false;
  std::uint32_t reload = 0;  // RCAP2
  std::int64_t count = 1;    // 65536 - RCAP2
  std::string crystal, output, error;  // texts as the lines show them
  int clocksPerCycle = 12;
  std::string pin;  // the tick's pin, "P1.0"
};

// The tick's interrupt: TF2 cleared, the pin flipped, RETI. The hardware
// reloads, so only the routine's length bounds the count.
int timer2TickShortestCount();

// UTF-8, lines ending in LF.
std::string timer2Code(const Timer2CodeRequest& request);

}  // namespace quenzar::firmware
