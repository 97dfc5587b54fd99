#pragma once
// C source that sets the UART to mode 1 at a baud rate, clocked by timer 1
// (8-bit auto reload) or by the 8052's timer 2, with a minimal send routine,
// for the Keil C51 or the SDCC compiler.

#include <cstdint>
#include <string>

#include "firmware/interrupt_routine.h"

namespace quenzar::firmware {

struct BaudCodeRequest {
  CodeDialect dialect = CodeDialect::keil;
  int timer = 1;
  int smod = 0;
  std::uint32_t reload = 0;  // TH1 or RCAP2
  std::int64_t baud = 9600;
  std::string crystal, rate, error, verdict;  // texts as the lines show them
  int clocksPerCycle = 12;
};

// UTF-8, lines ending in LF.
std::string baudCode(const BaudCodeRequest& request);

}  // namespace quenzar::firmware
