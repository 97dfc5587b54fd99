#pragma once
// Strictness for scripts: a request that the window would quietly answer
// with zeros or with nothing is refused before anything is written.

#include <string>

#include "cli/cli_request.h"
#include "firmware/interrupt_routine.h"

namespace quenzar::cli {

// What is wrong with the request, in one short message that names the
// option and its value; empty when nothing is. Fills choice from the
// output options.
std::string checkRequest(const CliRequest& request, OutputChoice& choice);

// The value of a number option as the window reads it: its text, or the
// box's initial text when it was not given.
double numberOf(const OptionValue& option, std::string_view control);
// The text that stands for an option: as given, or the box's initial text.
std::string textOf(const OptionValue& option, std::string_view control);

// Option words as scripts may write them: spaces around them and letter
// case do not count.
std::string trimmedText(std::string_view text);
std::string lowerCaseText(std::string_view text);

// A value as a message shows it: the first 40 characters of a longer one,
// then how long it is, so that a pasted block does not fill the terminal.
std::string echoOf(std::string_view utf8);

// --clocks: 12, 6 or 1 where given; and its value, 12 where not.
std::string checkClocks(const OptionValue& clocks);
int clocksOf(const CliRequest& request);

// --code: keil or sdcc where given.
std::string checkDialect(const OptionValue& code);

// The dialect --code asks for (Keil C51 unless it says sdcc).
firmware::CodeDialect codeDialectOf(const CliRequest& request);

// The option's text and what is wrong with it: --step 的值 "0" 必须大于 0
std::string valueProblem(const OptionValue& option, std::string_view control, std::string_view problem);

}  // namespace quenzar::cli
