#pragma once
// One result line of the results box.

#include <cstddef>
#include <cstdint>
#include <string>

#include "text/format_number.h"

namespace quenzar {

// "晶振频率:" crystal "MHz  定时器值:" value "  输出频率:" output "KHz\r\n", GBK;
// crystal and output with 4 decimals. Every line brings its own CR LF, so
// lines appended one after another form the results text.
std::string formatResultLine(double crystalMHz, std::int32_t timerValue, double outputKHz);

// The most bytes of a result line: its four literal pieces (39 bytes), a
// timer value ("-2147483648") and two numbers with 4 places.
inline constexpr std::size_t kResultLineMaxSize = 39 + 11 + 2 * fixedTextMaxSize(4);

// The same line written at `out`, which has room for kResultLineMaxSize
// bytes; returns its end. A run writes every line into one buffer this way
// instead of making seven texts for each.
char* writeResultLine(char* out, double crystalMHz, std::int32_t timerValue, double outputKHz);

}  // namespace quenzar
