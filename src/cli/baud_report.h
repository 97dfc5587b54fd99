#pragma once
// The answer to baud: for one crystal, the timer reload and SMOD of each
// rate asked, its real rate, error and verdict, and the UART's C code when
// asked; for a range of crystals, those that give every rate asked.

#include <string>

#include "cli/cli_request.h"

namespace quenzar::cli {

class ResultWriter;

// What is wrong with a baud request beyond the single options; empty when
// nothing is.
std::string checkBaud(const CliRequest& request);

// False when the output refused a record.
bool writeBaudAnswer(const CliRequest& request, ResultWriter& writer);

}  // namespace quenzar::cli
