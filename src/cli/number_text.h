#pragma once
// Whether an option's text is a number, before the window's parseNumber
// converts it.

#include <string_view>

namespace quenzar::cli {

// The whole text, spaces around it aside, is one number in the form the
// window reads: a sign, digits with a point ("5", "5.", ".5", "23.5"), and
// an exponent with e, E, d or D ("1e6", "1d-3"). The window would read
// "12abc" as 12 and "abc" as 0; in a script those are mistakes.
bool isNumberText(std::string_view text);

}  // namespace quenzar::cli
