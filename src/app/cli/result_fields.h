#pragma once
// The three texts a result line shows: crystal, timer value, output.

#include <string_view>

namespace quenzar::cli {

struct ResultFields {
  std::string_view crystal, timerValue, output;  // ASCII, views into the line
};

// "晶振频率:" crystal "MHz  定时器值:" value "  输出频率:" output "KHz\r\n", GBK.
// The labels hold bytes that no number text does, so each text lies
// between the end of one label and the start of the next.
ResultFields splitResultLine(std::string_view gbkLine);

}  // namespace quenzar::cli
