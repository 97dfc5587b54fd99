#pragma once
// The baud question for one crystal: the timer reload and SMOD of each rate
// asked, its real rate, error and verdict, and the UART's C code. The
// lines are the program's own texts (UTF-8, each ending in "\n"), the same
// in quenzar-cli's text output and in the tool window.

#include <cstdint>
#include <string>
#include <vector>

#include "calc/serial_baud.h"
#include "firmware/interrupt_routine.h"

namespace quenzar::answers {

struct BaudQuestion {
  double crystalMHz = 0;
  int clocks = 12;
  int timer = 1;   // 1: timer 1's 8-bit auto reload; 2: timer 2 as the baud generator
  int smod = -1;   // timer 1's SMOD bit, or -1 for the better one (both where both are usable)
  std::vector<std::int64_t> rates{std::begin(kStandardBauds), std::end(kStandardBauds)};
  firmware::CodeDialect dialect = firmware::CodeDialect::keil;
};

std::vector<BaudSetting> baudSettingsOf(const BaudQuestion& question, std::int64_t baud);

// "+0.16", "-6.99", "0.00": 2 decimals with the sign, none when exact.
std::string baudErrorText(double errorPercent);

// "晶振频率:11.0592MHz  每个机器周期12个时钟  定时器1（8位自动重装）"
std::string baudHeadLine(const BaudQuestion& question);
// "波特率:9600  SMOD:0  TH1:253(0xFD)  实际波特率:9600.00  误差:0.00%  可用"
std::string baudSettingLine(std::int64_t baud, const BaudSetting& setting);
// A rate the timer cannot reach at this crystal.
std::string baudUnreachedLine(const BaudQuestion& question, std::int64_t baud);
std::string baudCodeOf(const BaudQuestion& question, std::int64_t baud, const BaudSetting& setting);

// Every rate's lines, and when code is asked for one rate the code of its
// first setting (empty where the timer does not reach the rate).
struct BaudText {
  std::string lines;
  std::string code;
};
BaudText baudText(const BaudQuestion& question, bool withCode);

}  // namespace quenzar::answers
