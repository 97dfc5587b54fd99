#include "handlers/tool_handlers.h"

#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "answers/baud_answer.h"
#include "answers/delay_answer.h"
#include "answers/gbk_text.h"
#include "answers/reload_answer.h"
#include "answers/timer2_answer.h"
#include "arithmetic/extended_precision.h"
#include "calc/timer_math.h"
#include "seam/control_access.h"
#include "seam/desktop.h"
#include "seam/tool_window_names.h"
#include "text/parse_number.h"

namespace quenzar {
namespace {

using namespace tool;

// The program's text (UTF-8, LF) as a box holds it (GBK, CR LF).
std::string boxText(std::string_view utf8) {
  const std::string gbk = answers::gbkFromUtf8(utf8);
  std::string text;
  text.reserve(gbk.size() + gbk.size() / 32);
  for (const char c : gbk) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

// Which of its items a drop-down list has chosen, counted from 0. A list
// reads as its chosen item's text; a text that is none of them (which no
// front end gives) counts as the first.
std::size_t chosenItem(std::string_view control, std::span<const std::string_view> items) {
  const std::string chosen = getText(control);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (answers::gbkFromUtf8(items[i]) == chosen) return i;
  }
  return 0;
}

double numberIn(std::string_view control) { return parseNumber(getText(control)); }

// What a line can show of a crystal or an output: from 0.0001 (not 0 with
// 4 decimals) to below 1e9 (its decimals its own), as quenzar-cli takes them.
bool isShownFrequency(double value) { return value >= 0.0001 && value < 1e9; }

constexpr int kClocks[] = {12, 6, 1};
int clocksIn(std::string_view control) { return kClocks[chosenItem(control, kClockItems)]; }

firmware::CodeDialect dialectIn(std::string_view control) {
  return chosenItem(control, kDialectItems) == 1 ? firmware::CodeDialect::sdcc : firmware::CodeDialect::keil;
}

constexpr const char* kCrystalProblem = "晶振频率必须在 0.0001 到 999999999.9999 MHz 之间";

// The wanted output of 初值 and 定时器2: typed as such, or as the interval
// between overflows in the unit chosen (the output is then 500 / interval,
// as quenzar-cli's --interval reads it).
struct Wanted {
  double outputKHz = 0;
  std::optional<double> intervalUs;
  std::string problem;
};

constexpr double kIntervalUnits[] = {0, 1.0, 1000.0, 1e6};  // by item of kAskItems; 0: an output

Wanted wantedIn(std::string_view askList, std::string_view valueBox) {
  Wanted w;
  const std::size_t ask = chosenItem(askList, kAskItems);
  const double value = numberIn(valueBox);
  if (ask == 0) {
    w.outputKHz = value;
    if (!isShownFrequency(value)) w.problem = "想要的输出频率必须在 0.0001 到 999999999.9999 KHz 之间";
    return w;
  }
  const double us = extended::product(value, kIntervalUnits[ask]);
  if (!std::isfinite(us) || !(us > 0)) {
    w.problem = "溢出间隔必须大于 0";
    return w;
  }
  w.intervalUs = us;
  w.outputKHz = extended::quotient(kOutputFactor, us);
  if (!isShownFrequency(w.outputKHz)) w.problem = "溢出间隔必须在 0.0005us 到 5s 之间";
  return w;
}

// A page's two boxes: the lines (and below them why there is no code, or
// which modes have none), and the code.
void showAnswer(std::string_view resultsBox, std::string_view codeBox, const std::string& lines,
                const std::string& code) {
  setText(resultsBox, boxText(lines));
  setText(codeBox, boxText(code));
}

void copyCode(std::string_view codeBox) {
  const std::string code = getText(codeBox);
  if (!code.empty()) desktop().copyText(code);
}

std::string noCodeText(const std::string& why) { return "\n不给代码：" + why + "\n"; }

}  // namespace

void onReloadAsked() {
  answers::ReloadQuestion q;
  q.crystalMHz = numberIn(kReloadCrystal);
  q.clocks = clocksIn(kReloadClocks);
  const Wanted wanted = wantedIn(kReloadAsk, kReloadValue);
  q.wantedKHz = wanted.outputKHz;
  q.intervalUs = wanted.intervalUs;
  if (const std::size_t mode = chosenItem(kReloadMode, kModeItems); mode > 0) q.mode = static_cast<int>(mode) - 1;
  q.dialect = dialectIn(kReloadDialect);
  const std::string problem = !isShownFrequency(q.crystalMHz) ? kCrystalProblem : wanted.problem;
  if (!problem.empty()) return showAnswer(kReloadResults, kReloadCode, problem, {});

  const answers::ReloadText text = answers::reloadText(q, true);
  std::string lines = text.lines;
  if (!text.problem.empty()) lines += noCodeText(text.problem);
  if (!text.notice.empty()) lines += "\n这些方式不给代码：" + text.notice + "\n";
  showAnswer(kReloadResults, kReloadCode, lines, text.code);
}

void onBaudAsked() {
  answers::BaudQuestion q;
  q.crystalMHz = numberIn(kBaudCrystal);
  q.clocks = clocksIn(kBaudClocks);
  q.timer = chosenItem(kBaudTimer, kBaudTimerItems) == 1 ? 2 : 1;
  q.smod = static_cast<int>(chosenItem(kBaudSmod, kSmodItems)) - 1;  // 自动, SMOD=0, SMOD=1
  q.dialect = dialectIn(kBaudDialect);
  std::string problem;
  // An empty box asks for every standard rate, without code.
  if (!getText(kBaudRate).empty()) {
    const double rate = numberIn(kBaudRate);
    if (!(rate >= 1 && rate <= 10'000'000) || rate != std::floor(rate)) {
      problem = "波特率必须是 1 到 10000000 的整数";
    } else {
      q.rates = {static_cast<std::int64_t>(rate)};
    }
  }
  if (!isShownFrequency(q.crystalMHz)) problem = kCrystalProblem;
  if (problem.empty() && q.timer == 2 && q.smod >= 0) problem = "SMOD 只用于定时器1；定时器2 作波特率发生器时不用它";
  if (problem.empty() && q.timer == 2 && q.clocks == 1) {
    problem = "定时器2 的波特率不用 1T：1T 内核的定时器2 各家不同，请查芯片手册";
  }
  if (!problem.empty()) return showAnswer(kBaudResults, kBaudCode, problem, {});

  // Every standard rate has its lines and no code, as in quenzar-cli.
  const answers::BaudText text = answers::baudText(q, true);
  showAnswer(kBaudResults, kBaudCode, text.lines, text.code);
}

void onTimer2Asked() {
  answers::Timer2Question q;
  q.crystalMHz = numberIn(kTimer2Crystal);
  q.clocks = clocksIn(kTimer2Clocks);
  q.clockOutput = chosenItem(kTimer2Use, kTimer2UseItems) == 1;
  q.dialect = dialectIn(kTimer2Dialect);
  const Wanted wanted = wantedIn(kTimer2Ask, kTimer2Value);
  q.wantedKHz = wanted.outputKHz;
  std::string problem = !isShownFrequency(q.crystalMHz) ? kCrystalProblem : wanted.problem;
  if (problem.empty() && q.clockOutput && q.clocks == 1) {
    problem = "时钟输出不用 1T：1T 内核的定时器2 各家不同，请查芯片手册";
  }
  if (problem.empty()) problem = answers::timer2Problem(q, false);
  if (!problem.empty()) return showAnswer(kTimer2Results, kTimer2Code, problem, {});

  const std::string noCode = answers::timer2Problem(q, true);
  const answers::Timer2Text text = answers::timer2Text(q, noCode.empty());
  showAnswer(kTimer2Results, kTimer2Code, noCode.empty() ? text.lines : text.lines + noCodeText(noCode), text.code);
}

void onDelayAsked() {
  static constexpr double kUnits[] = {1.0, 1000.0, 1e6};  // by item of kTimeUnitItems
  answers::DelayQuestion q;
  q.crystalMHz = numberIn(kDelayCrystal);
  q.clocks = clocksIn(kDelayClocks);
  q.dialect = dialectIn(kDelayDialect);
  const std::size_t unit = chosenItem(kDelayUnit, kTimeUnitItems);
  q.wantedUs = extended::product(numberIn(kDelayTime), kUnits[unit]);
  // The routine is named after the time as typed, as quenzar-cli names it
  // after --time: delay_1ms.
  q.timeText = answers::utf8FromGbk(getText(kDelayTime)) + std::string(kTimeUnitItems[unit]);
  std::string problem;
  if (!isShownFrequency(q.crystalMHz)) {
    problem = kCrystalProblem;
  } else if (!std::isfinite(q.wantedUs) || !(q.wantedUs > 0)) {
    problem = "延时必须大于 0";
  } else if (const std::string tooLong = answers::delayTimeProblem(q); !tooLong.empty()) {
    problem = "延时" + tooLong;
  }
  if (!problem.empty()) return showAnswer(kDelayResults, kDelayCode, problem, {});

  const answers::DelayText text = answers::delayText(q, true);
  showAnswer(kDelayResults, kDelayCode, text.lines, text.code);
}

void onToolWindowCreated() {
  onReloadAsked();
  onBaudAsked();
  onTimer2Asked();
  onDelayAsked();
}

void onReloadCopyClicked() { copyCode(kReloadCode); }
void onBaudCopyClicked() { copyCode(kBaudCode); }
void onTimer2CopyClicked() { copyCode(kTimer2Code); }
void onDelayCopyClicked() { copyCode(kDelayCode); }

}  // namespace quenzar
