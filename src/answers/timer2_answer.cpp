/*
 * Answers the timer 2 question in one of two uses: a 16-bit auto-reloaded tick, where the generic
 * reload search gives up to two choices around the wanted output, or the clock output, where
 * timer2ClockFor gives at most one. timer2Choices picks the use and nearestTimer2Choice the choice
 * whose code is given. timer2Problem says when there is no choice or, with code asked, when the
 * tick's count is too short for its interrupt routine.
 */
#include "answers/timer2_answer.h"

#include <cmath>

#include "answers/field_text.h"
#include "calc/crystal_hertz.h"
#include "calc/reload_value.h"
#include "calc/timer2_clock.h"
#include "firmware/timer2_code.h"
#include "text/format_number.h"

namespace quenzar::answers {
namespace {

// The 16-bit count: a reload value R overflows every 65536 - R machine cycles.
constexpr double kModulus = 65536.0;

// The tick: the nearest of the reload values below and above, by the
// timer arithmetic of the window's table.
std::vector<Timer2Choice> tickChoices(const Timer2Question& q) {
  const ReloadAnswer answer = findReloadValues(q.crystalMHz, q.clocks, kModulus, q.wantedKHz);
  std::vector<Timer2Choice> choices;
  for (const auto& side : {answer.below, answer.above}) {
    // A missing side is skipped, and so is the above side when it has the same reload as the below
    // one, so an exact hit gives one choice.
    if (!side || (!choices.empty() && choices.front().reload == static_cast<std::uint32_t>(side->timerValue))) continue;
    // The count is the cycles between overflows, e.g. reload 64536 gives 1000.
    choices.push_back({static_cast<std::uint32_t>(side->timerValue), 65536 - side->timerValue, side->outputKHz,
                       side->errorPercent});
  }
  return choices;
}

std::vector<Timer2Choice> clockChoices(const Timer2Question& q) {
  const auto c = timer2ClockFor(crystalHertz(q.crystalMHz), q.clocks, q.wantedKHz);
  if (!c) return {};
  return {Timer2Choice{c->reload, c->count, c->outputKHz, c->errorPercent}};
}

}  // namespace

std::vector<Timer2Choice> timer2Choices(const Timer2Question& q) {
  return q.clockOutput ? clockChoices(q) : tickChoices(q);
}

const Timer2Choice& nearestTimer2Choice(const std::vector<Timer2Choice>& choices) {
  // Needs a non-empty list; the strict less-than keeps the earlier, below choice on a tie.
  const Timer2Choice* nearest = &choices.front();
  for (const Timer2Choice& c : choices) {
    if (std::fabs(c.errorPercent) < std::fabs(nearest->errorPercent)) nearest = &c;
  }
  return *nearest;
}

std::string timer2Problem(const Timer2Question& q, bool withCode) {
  const std::vector<Timer2Choice> choices = timer2Choices(q);
  if (q.clockOutput) return choices.empty() ? "想要的输出低于时钟输出的最低频率（RCAP2 = 0）" : std::string();
  if (choices.empty()) return "想要的输出超出了定时器2 能达到的范围";
  const Timer2Choice& nearest = nearestTimer2Choice(choices);
  // A short count is a problem only when code is asked; the lines are given either way.
  if (withCode && nearest.count < firmware::timer2TickShortestCount()) {
    return "RCAP2 " + std::to_string(nearest.reload) + " 两次溢出只隔 " + std::to_string(nearest.count) +
           " 个机器周期，中断程序至少要 " + std::to_string(firmware::timer2TickShortestCount()) +
           " 个才能保持周期，不给代码；改用 --use clock（不用中断）";
  }
  return {};
}

std::string timer2ErrorText(double errorPercent) {
  // Exact means an error from 0 up to 1e-12, so a tiny positive error prints as plain zero without
  // a plus.
  return signedPercentText(errorPercent, 4, errorPercent >= 0 && errorPercent < 1e-12);
}

std::string timer2HeadLine(const Timer2Question& q) {
  return "晶振频率:" + formatFixed(q.crystalMHz, 4) + "MHz  每个机器周期" + std::to_string(q.clocks) +
         "个时钟  想要的输出频率:" + formatFixed(q.wantedKHz, 4) + "KHz\n";
}

std::string timer2ChoiceLine(const Timer2Question& q, const Timer2Choice& c) {
  const std::string what = q.clockOutput ? "定时器2 时钟输出(P1.0)" : "定时器2 16位自动重装";
  return what + "  RCAP2:" + std::to_string(c.reload) + "(" + hexText(c.reload, 4) + ")  输出频率:" +
         formatFixed(c.outputKHz, 4) + "KHz  误差:" + timer2ErrorText(c.errorPercent) + "%\n";
}

std::string timer2Code(const Timer2Question& q, const Timer2Choice& c) {
  return firmware::timer2Code({q.dialect, q.clockOutput, c.reload, c.count, formatFixed(q.crystalMHz, 4),
                               formatFixed(c.outputKHz, 4), timer2ErrorText(c.errorPercent), q.clocks, q.pin});
}

Timer2Text timer2Text(const Timer2Question& q, bool withCode) {
  const std::vector<Timer2Choice> choices = timer2Choices(q);
  Timer2Text text{timer2HeadLine(q), {}};
  for (const Timer2Choice& c : choices) text.lines += timer2ChoiceLine(q, c);
  // The code is for the nearest choice; the short-count test is in timer2Problem, not here.
  if (withCode && !choices.empty()) text.code = timer2Code(q, nearestTimer2Choice(choices));
  return text;
}

}  // namespace quenzar::answers
