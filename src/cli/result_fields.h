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

// The same labels in UTF-8: the line in UTF-8, without its line end, is
// kUtf8CrystalLabel crystal kUtf8TimerLabel value kUtf8OutputLabel output
// kUtf8LineTail, and nothing needs converting.
inline constexpr std::string_view kUtf8CrystalLabel = "晶振频率:";
inline constexpr std::string_view kUtf8TimerLabel = "MHz  定时器值:";
inline constexpr std::string_view kUtf8OutputLabel = "  输出频率:";
inline constexpr std::string_view kUtf8LineTail = "KHz";

}  // namespace quenzar::cli
