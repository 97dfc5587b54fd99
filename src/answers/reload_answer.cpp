/*
 * Answers the reload question per count mode. recordsOf turns the reload search into records
 * below, above or exactly on the wanted output, plus a software-divider record when an
 * auto-reloaded count cannot go low enough. nearestOf picks each mode's nearest record, and the
 * code path keeps only nearest records whose count is long enough for their interrupt routine,
 * choosing among them with isBetterForCode. reloadCodeProblem and reloadText each recompute the
 * records from the question, and the record reloadCodeRecord returns points into the answers
 * vector passed to it.
 */
#include "answers/reload_answer.h"

#include <cmath>

#include "answers/field_text.h"
#include "calc/timer_math.h"
#include "firmware/divided_reload.h"
#include "firmware/timer_code.h"
#include "text/format_number.h"

namespace quenzar::answers {
namespace {


int hexDigits(const CountMode& mode) { return mode.bits <= 8 ? 2 : 4; }

std::vector<ReloadRecord> recordsOf(const CountMode& mode, const ReloadQuestion& q) {
  const ReloadAnswer answer = findReloadValues(q.crystalMHz, q.clocks, mode.modulus, q.wantedKHz);
  // Below and above with the same value means the search hit the wanted output itself; it becomes
  // one exact record instead of two.
  if (answer.below && answer.above && answer.below->timerValue == answer.above->timerValue) {
    return {{&mode, ReloadSide::exact, *answer.below}};
  }
  std::vector<ReloadRecord> records;
  if (answer.below) records.push_back({&mode, ReloadSide::below, *answer.below});
  if (answer.above) records.push_back({&mode, ReloadSide::above, *answer.above});
  // Set only when one side is missing, so the mark lands on the lone count record, ahead of any
  // divider record appended below.
  records.front().beyondReach = !answer.below || !answer.above;
  // Below every output of the auto-reloaded count: a software divider
  // reaches it and keeps the hardware's reload.
  if (mode.reloadsItself && !answer.below) {
    if (const auto divided = firmware::findDividedReload(q.crystalMHz, q.clocks, q.wantedKHz)) {
      ReloadRecord r{&mode, ReloadSide::divided, {divided->timerValue, divided->outputKHz, divided->errorPercent}};
      // Exact only when the divided output is neither above nor below the wanted one by the band
      // tests; the divided side alone would leave it false.
      r.exact = isAtMost(divided->outputKHz, q.wantedKHz) && !isBelow(divided->outputKHz, q.wantedKHz);
      r.divide = divided->divide;
      r.interruptLoadPercent = divided->interruptLoadPercent;
      records.push_back(r);
    }
  }
  return records;
}

// The record whose output is nearest the wanted one; the first of two as
// near (the lower output, or the single count before the divider).
const ReloadRecord& nearestOf(const std::vector<ReloadRecord>& records) {
  // Needs a non-empty list; the strict less-than is what keeps the earlier record on a tie.
  const ReloadRecord* nearest = &records.front();
  for (const ReloadRecord& r : records) {
    if (std::fabs(r.choice.errorPercent) < std::fabs(nearest->choice.errorPercent)) nearest = &r;
  }
  return *nearest;
}

// Of two nearest records whose code keeps its period, the better: the
// smaller error (as the lines show it), then fewer overflows per flip of
// the pin (less interrupt load), then the earlier mode (the 8-bit count
// reloads in hardware).
bool isBetterForCode(const ReloadRecord& a, const ReloadRecord& b) {
  const double errorA = std::fabs(a.choice.errorPercent), errorB = std::fabs(b.choice.errorPercent);
  // Errors are compared as printed: 0.00003 and 0.00004 both show "0.0000", so the divide decides;
  // equal in both returns false and the earlier mode stays chosen.
  if (formatFixed(errorA, 4) != formatFixed(errorB, 4)) return errorA < errorB;
  return a.divide < b.divide;
}

bool isAsked(const ReloadQuestion& q, const CountMode& mode) { return !q.mode || *q.mode == mode.number; }

// Why a record's code would not keep its period, and what to use instead.
std::string shortCountProblem(const ReloadRecord& r, const ReloadQuestion& q) {
  std::string text = "方式" + std::to_string(r.mode->number) + " 的定时器值 " + std::to_string(r.choice.timerValue) +
                     " 两次溢出只隔 " + std::to_string(r.count()) + " 个机器周期，中断程序至少要 " +
                     std::to_string(firmware::shortestCount(r.routine())) + " 个才能保持周期，不给代码；";
  // The first mode is taken as the 8-bit auto-reloaded count; its toggle routine's shortest count
  // sets both suggestions below.
  const CountMode& autoReload = kCountModes[0];
  const int shortest = firmware::shortestCount(firmware::Routine::toggle);
  // Another mode's failure first points to mode 0, but only when mode 0's own nearest record for
  // this question keeps its period.
  if (r.mode != &autoReload) {
    const std::vector<ReloadRecord> alternatives = recordsOf(autoReload, q);
    if (nearestOf(alternatives).keepsItsPeriod()) return text + "改用 --mode 0（8位自动重装，至少 " +
                                                         std::to_string(shortest) + " 个机器周期）";
  }
  // The largest timer value whose count still equals the toggle routine's shortest, giving the
  // highest output mode 0 can keep.
  const auto highestValue = static_cast<std::int32_t>(autoReload.modulus) - shortest;
  const double highest = reloadOutputKHz(q.crystalMHz, q.clocks, autoReload.modulus, highestValue);
  return text + "在中断里翻转引脚，这个晶振最高只能输出 " + formatFixed(highest, 4) +
         "KHz（--mode 0，定时器值 " + std::to_string(highestValue) +
         "）；更高的频率请用硬件的时钟输出（如 8052 定时器2 的时钟输出）或更快的晶振";
}

}  // namespace

std::string reloadHexText(const CountMode& mode, std::int32_t value) {
  return hexText(static_cast<std::uint32_t>(value), hexDigits(mode));
}

std::string reloadErrorText(const ReloadRecord& record) {
  const std::string text = formatFixed(record.choice.errorPercent, 4);
  // An exact record, or a negative error that already carries its minus sign, is returned as
  // formatted; any other gets "+".
  if (record.exact || text.front() == '-') return text;
  return "+" + text;
}

std::vector<ReloadModeAnswer> reloadAnswers(const ReloadQuestion& q) {
  std::vector<ReloadModeAnswer> answers;
  for (const CountMode& mode : kCountModes) {
    if (!isAsked(q, mode)) continue;
    ReloadModeAnswer answer{&mode, recordsOf(mode, q)};
    // Stored as an index rather than a pointer, since the answer is moved into the vector just
    // after; the index stays right across moves and copies.
    answer.nearest = static_cast<std::size_t>(&nearestOf(answer.records) - answer.records.data());
    answers.push_back(std::move(answer));
  }
  return answers;
}

const ReloadRecord* reloadCodeRecord(const std::vector<ReloadModeAnswer>& answers) {
  const ReloadRecord* best = nullptr;
  for (const ReloadModeAnswer& answer : answers) {
    const ReloadRecord& nearest = answer.records[answer.nearest];
    // A record replaces the best only when strictly better, so among equals the mode earlier in
    // kCountModes wins.
    if (nearest.keepsItsPeriod() && (best == nullptr || isBetterForCode(nearest, *best))) best = &nearest;
  }
  // Points into answers and is valid only while that vector lives unchanged; nullptr when no
  // nearest record keeps its period.
  return best;
}

std::string reloadCodeProblem(const ReloadQuestion& q, std::string& notice) {
  std::string problems;
  bool someCode = false;
  for (const CountMode& mode : kCountModes) {
    if (!isAsked(q, mode)) continue;
    const std::vector<ReloadRecord> records = recordsOf(mode, q);
    const ReloadRecord& nearest = nearestOf(records);
    if (nearest.keepsItsPeriod()) {
      someCode = true;
    } else {
      // Each failing mode adds one line, joined by newlines, in kCountModes order.
      problems += (problems.empty() ? "" : "\n") + shortCountProblem(nearest, q);
    }
  }
  // With any mode able to give code the failures become a notice and the problem is empty;
  // otherwise notice is left as the caller passed it.
  if (someCode) {
    notice = problems;
    return {};
  }
  return problems;
}

// What reaches an output beyond a record's count: below it, the divider
// shown with the mode's lines, else a longer count, else the divider of
// the auto-reloaded count; above it, nothing but a faster crystal (every
// mode's shortest count is the same single cycle).
std::string reloadReachLine(const ReloadRecord& r, const ReloadQuestion& q, const std::vector<ReloadRecord>& records) {
  // An above record beyond reach means even the lowest output is above the wanted one, so the
  // wanted output is too low for this mode.
  const bool tooLow = r.side == ReloadSide::above;
  std::string line = "  方式" + std::to_string(r.mode->number) + (tooLow ? " 最低" : " 最高") + "只能输出 " +
                     formatFixed(r.choice.outputKHz, 4) + "KHz，达不到想要的 " + formatFixed(q.wantedKHz, 4) +
                     "KHz；";
  if (!tooLow) return line + "更高的频率要更快的晶振\n";
  for (const ReloadRecord& other : records) {
    if (other.side == ReloadSide::divided) return line + "用下面的软件分频\n";
  }
  // Longer modes are tried in kCountModes order; the first whose search finds a value below the
  // wanted output is named.
  for (const CountMode& longer : kCountModes) {
    if (longer.modulus > r.mode->modulus &&
        findReloadValues(q.crystalMHz, q.clocks, longer.modulus, q.wantedKHz).below) {
      return line + "改用 --mode " + std::to_string(longer.number) + "\n";
    }
  }
  // Reached when records holds no divider record, as for a mode that does not reload itself; the
  // divider search depends only on crystal, clocks and wanted output.
  if (firmware::findDividedReload(q.crystalMHz, q.clocks, q.wantedKHz)) {
    return line + "改用 --mode 0（8位自动重装加软件分频）\n";
  }
  return line + "更低的频率要更慢的晶振\n";
}

std::string reloadRecordLine(const ReloadRecord& r) {
  std::string line = "方式" + std::to_string(r.mode->number) + " " + std::string(r.mode->description);
  if (r.side == ReloadSide::divided) line += "+软件分频";
  line += "  定时器值:" + std::to_string(r.choice.timerValue) + "(" + reloadHexText(*r.mode, r.choice.timerValue) + ")";
  // Divider records also show how many overflows make one flip of the pin and, further on, their
  // interrupt load with 2 decimals.
  if (r.side == ReloadSide::divided) line += "  每" + std::to_string(r.divide) + "次溢出翻转一次";
  line += "  输出频率:" + formatFixed(r.choice.outputKHz, 4) + "KHz  误差:" + reloadErrorText(r) + "%";
  if (r.side == ReloadSide::divided) line += "  中断占用:" + formatFixed(r.interruptLoadPercent, 2) + "%";
  return line + "\n";
}

std::string reloadHeadLine(const ReloadQuestion& q) {
  std::string line = "晶振频率:" + formatFixed(q.crystalMHz, 4) + "MHz  每个机器周期" + std::to_string(q.clocks) + "个时钟  ";
  // An interval question prints the interval and the output derived from it, 500 / intervalUs:
  // 1000us shows 0.5000KHz.
  if (q.intervalUs) {
    return line + "想要的溢出间隔:" + formatFixed(*q.intervalUs, 4) + "us（输出频率:" + formatFixed(q.wantedKHz, 4) +
           "KHz）\n";
  }
  return line + "想要的输出频率:" + formatFixed(q.wantedKHz, 4) + "KHz\n";
}

// "代码用的是方式1 16位（误差最小；误差相同时中断最少）；其他方式的代码用 --mode 0、
// --mode 2 得到". One file takes the code as it is.
std::string reloadCodeChoiceLine(const std::vector<ReloadModeAnswer>& answers, const ReloadRecord& chosen) {
  std::string others;
  for (const ReloadModeAnswer& answer : answers) {
    // Lists only the other modes whose nearest record could give code, joined with "、".
    if (answer.mode == chosen.mode || !answer.records[answer.nearest].keepsItsPeriod()) continue;
    others += (others.empty() ? "" : "、") + std::string("--mode ") + std::to_string(answer.mode->number);
  }
  std::string line = "\n代码用的是方式" + std::to_string(chosen.mode->number) + " " +
                     std::string(chosen.mode->description) + (chosen.side == ReloadSide::divided ? "+软件分频" : "") +
                     "（误差最小；误差相同时中断最少）";
  if (!others.empty()) line += "；其他方式的代码用 " + others + " 得到";
  return line + "\n";
}

std::string reloadCode(const ReloadQuestion& q, const ReloadRecord& r) {
  return firmware::timerCode({q.dialect, r.mode, r.choice.timerValue, r.divide, formatFixed(q.crystalMHz, 4),
                              formatFixed(r.choice.outputKHz, 4), reloadErrorText(r),
                              formatFixed(r.interruptLoadPercent, 2), q.clocks, q.pin});
}

ReloadText reloadText(const ReloadQuestion& q, bool withCode) {
  ReloadText text;
  // The problem check runs its own record search per mode; the lines below are built whether or
  // not code can be given.
  if (withCode) text.problem = reloadCodeProblem(q, text.notice);
  const std::vector<ReloadModeAnswer> answers = reloadAnswers(q);
  text.lines = reloadHeadLine(q);
  for (const ReloadModeAnswer& answer : answers) {
    for (const ReloadRecord& r : answer.records) {
      text.lines += reloadRecordLine(r);
      if (r.beyondReach) text.lines += reloadReachLine(r, q, answer.records);
    }
  }
  if (!withCode || !text.problem.empty()) return text;
  if (const ReloadRecord* chosen = reloadCodeRecord(answers)) {
    // Added only when more than one mode was answered, that is when the question named no single
    // mode.
    if (answers.size() > 1) text.lines += reloadCodeChoiceLine(answers, *chosen);
    text.code = reloadCode(q, *chosen);
  }
  return text;
}

}  // namespace quenzar::answers
