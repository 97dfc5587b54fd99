/*
 * Answers the delay question: the wanted time is rounded to nanoseconds, turned into the nearest
 * machine-cycle count within one routine's limit, and split into register loops. The problem, line
 * and code functions each work from that answer, and delayText and delayCode read both of its
 * parts without checking them.
 */
#include "answers/delay_answer.h"

#include <cmath>

#include "answers/field_text.h"
#include "calc/crystal_hertz.h"
#include "firmware/delay_code.h"
#include "text/format_number.h"

namespace quenzar::answers {

DelayAnswer delayAnswerOf(const DelayQuestion& q) {
  DelayAnswer a;
  // Rounded to whole nanoseconds, so 1.0004us becomes 1000ns before the cycle search.
  const std::int64_t timeNs = std::llround(q.wantedUs * 1000.0);
  a.time = delayTimeFor(crystalHertz(q.crystalMHz), q.clocks, timeNs, firmware::longestDelayCycles());
  // Loops are sought only for a time found; a cycle count the loops cannot take leaves loop empty,
  // which delayTimeProblem reports.
  if (a.time) a.loop = firmware::delayLoopFor(a.time->cycles);
  return a;
}

std::string delayTimeProblem(const DelayQuestion& q) {
  const DelayAnswer a = delayAnswerOf(q);
  if (a.time && a.loop) return {};
  // A time below the call and return is the only short case; every other failure, including no
  // time at all, is reported as too long.
  if (a.time && a.time->cycles < firmware::kDelayCallAndReturn) {
    return "比调用和返回（" + std::to_string(firmware::kDelayCallAndReturn) + " 个机器周期）还短";
  }
  return "太长：一个延时程序最多 " + std::to_string(firmware::longestDelayCycles()) +
         " 个机器周期；更长的延时请多调用几次";
}

std::string delayErrorText(double errorPercent) { return signedPercentText(errorPercent, 4, errorPercent == 0); }

std::string delayCountsText(const firmware::DelayLoop& l) {
  std::string text;
  // Registers print outermost first and only as deep as the loop's levels: levels 2 with middle
  // 10, inner 200, no tail and pad 3 gives "R6=10 R5=200 NOP=3".
  if (l.levels >= 3) text += "R7=" + std::to_string(l.outer) + " ";
  if (l.levels >= 2) text += "R6=" + std::to_string(l.middle) + " ";
  if (l.levels >= 1) text += "R5=" + std::to_string(l.inner) + " ";
  if (l.tail > 0) text += "R4=" + std::to_string(l.tail) + " ";
  text += "NOP=" + std::to_string(l.pad);
  return text;
}

std::string delayCode(const DelayQuestion& q, const DelayAnswer& a) {
  return firmware::delayCode({q.dialect, *a.loop, firmware::delayRoutineName(q.timeText), formatFixed(q.crystalMHz, 4),
                              formatFixed(q.wantedUs, 4), formatFixed(a.time->actualUs, 4),
                              delayErrorText(a.time->errorPercent), q.clocks});
}

DelayText delayText(const DelayQuestion& q, bool withCode) {
  const DelayAnswer a = delayAnswerOf(q);
  const DelayTime& t = *a.time;
  DelayText text;
  text.lines = "晶振频率:" + formatFixed(q.crystalMHz, 4) + "MHz  每个机器周期" + std::to_string(q.clocks) +
               "个时钟  想要的延时:" + formatFixed(q.wantedUs, 4) + "us\n" + "机器周期:" + std::to_string(t.cycles) +
               "  实际延时:" + formatFixed(t.actualUs, 4) + "us  误差:" + delayErrorText(t.errorPercent) +
               "%  循环:" + delayCountsText(*a.loop) + "  周期合计:" + firmware::delayCycleSum(*a.loop) + "\n";
  if (withCode) text.code = delayCode(q, a);
  return text;
}

}  // namespace quenzar::answers
