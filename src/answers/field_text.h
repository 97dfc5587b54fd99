#pragma once
// Texts of the fields the commands' lines show beside the window's numbers:
// a register value in hexadecimal and an error in percent with its sign.

#include <cstdint>
#include <string>

namespace quenzar::answers {

// "0xFD", "0xFC18": at least `digits` hexadecimal digits.
std::string hexText(std::uint32_t value, int digits);

// An error in percent with `decimals` places and its sign ("+0.16",
// "-6.99"); an exact value is written without one, as zero.
std::string signedPercentText(double percent, int decimals, bool exact);

}  // namespace quenzar::answers
