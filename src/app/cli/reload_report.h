#pragma once
// The answer to reload: for each count mode asked, the timer values whose
// outputs lie nearest below and above the wanted output, and the C code
// for the nearer one when asked.

#include "app/cli/cli_request.h"

namespace quenzar::cli {

class ResultWriter;

// False when the output refused a record.
bool writeReloadAnswer(const CliRequest& request, ResultWriter& writer);

}  // namespace quenzar::cli
