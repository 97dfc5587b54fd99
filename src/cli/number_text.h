#pragma once
// An option's text as a number, read by the window's own rule.

#include <optional>
#include <string_view>

namespace quenzar::cli {

// The number of an option's text, spaces around it aside, when the text
// is one number and nothing else (readNumber's whole text): "5", "5.",
// ".5", "-23.5", "1e6", "1d-3". The window would read "12abc" as 12 and
// "abc" as 0; in a script those are mistakes, and give nothing here.
std::optional<double> optionNumber(std::string_view text);

}  // namespace quenzar::cli
