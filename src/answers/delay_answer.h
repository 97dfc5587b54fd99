#pragma once
// The delay question: the machine cycles nearest a wanted time, the loops
// that take exactly that many, and their C code. The lines are the
// program's own texts (UTF-8, each ending in "\n"), the same in
// quenzar-cli's text output and in the tool window.

#include <optional>
#include <string>

#include "calc/software_delay.h"
#include "firmware/delay_loop.h"
#include "firmware/interrupt_routine.h"

namespace quenzar::answers {

struct DelayQuestion {
  double crystalMHz = 0;
  int clocks = 12;
  double wantedUs = 0;
  // The time as typed with its unit ("1ms", "250us"): the routine's name
  // comes from it (delay_1ms).
  std::string timeText;
  firmware::CodeDialect dialect = firmware::CodeDialect::keil;
};

struct DelayAnswer {
  std::optional<DelayTime> time;
  std::optional<firmware::DelayLoop> loop;  // with time, when the loops reach its cycles
};
DelayAnswer delayAnswerOf(const DelayQuestion& question);

// What makes the delay impossible: shorter than the call and return, or
// longer than one routine's loops take (the text follows the wanted time's
// "的值 ..."). Empty when it can be given.
std::string delayTimeProblem(const DelayQuestion& question);

// The error as the lines show it: 4 decimals with its sign, none when exact.
std::string delayErrorText(double errorPercent);
std::string delayCountsText(const firmware::DelayLoop& loop);
std::string delayCode(const DelayQuestion& question, const DelayAnswer& answer);

struct DelayText {
  std::string lines;
  std::string code;  // when asked
};
// The question must have no problem (delayTimeProblem).
DelayText delayText(const DelayQuestion& question, bool withCode);

}  // namespace quenzar::answers
