#pragma once
// The answer to delay: the machine cycles nearest a wanted time, the loops
// that take exactly that many, and their C code when asked.

#include <string>

#include "cli/cli_request.h"

namespace quenzar::cli {

class ResultWriter;

// What makes the delay impossible (longer than one routine's three loops of
// 256 take); empty when it can be given.
std::string delayProblem(const CliRequest& request);

// False when the output refused a record.
bool writeDelayAnswer(const CliRequest& request, ResultWriter& writer);

}  // namespace quenzar::cli
