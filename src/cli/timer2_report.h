#pragma once
// The answer to timer2: the 8052's timer 2 as a tick (16-bit auto reload
// with an interrupt that flips a pin) or as the clock output on P1.0, with
// the reload nearest the wanted output, its error and its C code.

#include <string>

#include "cli/cli_request.h"

namespace quenzar::cli {

class ResultWriter;

// What is wrong with a timer2 request beyond the single options, or why
// the code asked for cannot be given; empty when nothing is.
std::string checkTimer2(const CliRequest& request);

// False when the output refused a record.
bool writeTimer2Answer(const CliRequest& request, ResultWriter& writer);

}  // namespace quenzar::cli
