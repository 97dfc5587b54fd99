#pragma once
// The answer to reload: for each count mode asked, the timer values whose
// outputs lie nearest below and above the wanted output, the software
// divider where one count cannot reach it, and the C code for the nearest
// one when asked.

#include <string>

#include "cli/cli_request.h"

namespace quenzar::cli {

class ResultWriter;

// Why the code that --code asks for cannot be given: for each mode asked,
// the count between overflows is shorter than its interrupt routine keeps
// (with what to use instead). Empty when some mode's code can be given;
// the modes that cannot are named in notice.
std::string reloadCodeProblem(const CliRequest& request, std::string& notice);

// False when the output refused a record.
bool writeReloadAnswer(const CliRequest& request, ResultWriter& writer);

}  // namespace quenzar::cli
