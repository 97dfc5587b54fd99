#pragma once
// C source of a software delay routine for the Keil C51 or the SDCC
// compiler: the loops of delay_loop.h in the dialect's assembler, so that
// no compiler can change the cycles it takes.

#include <cstdint>
#include <string>

#include "firmware/delay_loop.h"
#include "firmware/interrupt_routine.h"

namespace quenzar::firmware {

struct DelayCodeRequest {
  CodeDialect dialect = CodeDialect::keil;
  DelayLoop loop;
  std::string name;  // the routine's C name, "delay_1ms"
  std::string crystal, wanted, actual, error;  // texts as the lines show them
  int clocksPerCycle = 12;
};

// UTF-8, lines ending in LF.
std::string delayCode(const DelayCodeRequest& request);

// A C name for a delay of this text: "1ms" gives delay_1ms, "0.5s" delay_0_5s.
std::string delayRoutineName(const std::string& timeText);

}  // namespace quenzar::firmware
