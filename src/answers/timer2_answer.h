#pragma once
// The 8052's timer 2 question: a tick from its 16-bit hardware reload (an
// interrupt flips a pin) or the clock output on P1.0, with the reload
// nearest a wanted output, its error and its C code. The lines are the
// program's own texts (UTF-8, each ending in "\n"), the same in
// quenzar-cli's text output and in the tool window.

#include <cstdint>
#include <string>
#include <vector>

#include "firmware/interrupt_routine.h"

namespace quenzar::answers {

struct Timer2Question {
  double crystalMHz = 0;
  double wantedKHz = 0;
  int clocks = 12;
  bool clockOutput = false;  // the clock output on P1.0 instead of the tick
  firmware::CodeDialect dialect = firmware::CodeDialect::keil;
  std::string pin = "P1.0";  // the tick's pin
};

struct Timer2Choice {
  std::uint32_t reload = 0;
  std::int64_t count = 1;
  double outputKHz = 0;
  double errorPercent = 0;
};

// The tick's reload values below and above the wanted output (one where
// both are the same), or the clock output's nearest; empty when timer 2
// reaches nothing near it.
std::vector<Timer2Choice> timer2Choices(const Timer2Question& question);
const Timer2Choice& nearestTimer2Choice(const std::vector<Timer2Choice>& choices);

// What makes the answer impossible, or the code asked for impossible;
// empty when nothing does.
std::string timer2Problem(const Timer2Question& question, bool withCode);

// A tick exact to the table's tolerance shows no sign; a negative one keeps its own.
std::string timer2ErrorText(double errorPercent);
std::string timer2HeadLine(const Timer2Question& question);
std::string timer2ChoiceLine(const Timer2Question& question, const Timer2Choice& choice);
std::string timer2Code(const Timer2Question& question, const Timer2Choice& choice);

struct Timer2Text {
  std::string lines;
  std::string code;  // of the nearest choice, when asked
};
// The question must have no problem (timer2Problem).
Timer2Text timer2Text(const Timer2Question& question, bool withCode);

}  // namespace quenzar::answers
