#pragma once
// The commands that the window answers too (search, table, band), run
// through the window's own handlers on the command line's controls.

#include <string>

#include "cli/cli_request.h"

namespace quenzar::cli {

class CliControls;
class ResultWriter;

// Types the options into their boxes and chooses the mode, in the window's
// way: each typed text raises its box's text changed, so 中心 and 误差
// rewrite 上限 and 下限 as they do in the window. Then the band must not be
// empty for a search: what is wrong, or nothing.
std::string typeWindowInputs(const CliRequest& request, CliControls& controls);

enum class RunEnd { done, outputFailed, outOfMemory };

// Clicks the command's button (search, table) or reads the band, each
// line or record to the writer as it comes. progressShown: whether a
// progress line may appear on standard error.
RunEnd runWindowCommand(const CliRequest& request, CliControls& controls, ResultWriter& writer, bool progressShown);

}  // namespace quenzar::cli
