#pragma once
// C source that sets timer 0 to a count mode and timer value and toggles a
// pin on every overflow, ready to paste into a project for the Keil C51 or
// the SDCC compiler.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/cli/timer_modes.h"

namespace quenzar::cli {

enum class CodeDialect { keil, sdcc };

struct TimerCodeRequest {
  CodeDialect dialect = CodeDialect::keil;
  const TimerMode* mode = nullptr;
  std::int32_t timerValue = 0;
  std::string crystal;  // the texts shown in the comment, as the lines show them
  std::string output;
  std::string error;
  int clocksPerCycle = 12;
  std::string pin;  // "P1.0"
};

// UTF-8, lines ending in LF.
std::string timerCode(const TimerCodeRequest& request);

}  // namespace quenzar::cli
