#pragma once
// What each kind of number means and which values of it are accepted, the
// same in every command: a crystal is a crystal whether search, table or
// reload reads it.

#include <string>
#include <string_view>

#include "cli/cli_request.h"

namespace quenzar::cli {

enum class Quantity {
  crystal,  // MHz: --crystal, --start, --end
  step,     // MHz, the search's step
  centre,   // KHz, the band's centre
  error,    // %, the band's allowed error
  output,   // KHz, the output reload is asked for
  limit,    // KHz, the band's upper and lower limit as typed
};

// What is wrong with a number option of this kind; empty when nothing is,
// or when it was not given (the box's initial text is always accepted).
std::string quantityProblem(const OptionValue& option, Quantity quantity);

// A time with its unit (--time, --interval): a number followed by us, ms
// or s, above 0.
std::string timeProblem(const OptionValue& option);

// The same for --interval, a time with its unit: the output it asks for
// (half its overflow rate) is an output as --output gives it.
std::string intervalProblem(const OptionValue& option);

}  // namespace quenzar::cli
