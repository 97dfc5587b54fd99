#include "cli/reload_report.h"

#include <cmath>
#include <optional>
#include <vector>

#include "arithmetic/extended_precision.h"
#include "calc/count_modes.h"
#include "calc/reload_value.h"
#include "calc/timer_math.h"
#include "cli/field_text.h"
#include "cli/interval_text.h"
#include "cli/request_checks.h"
#include "cli/result_writer.h"
#include "firmware/divided_reload.h"
#include "firmware/timer0_registers.h"
#include "firmware/timer_code.h"
#include "text/format_number.h"

namespace quenzar::cli {
namespace {


enum class Side { exact, below, above, divided };
constexpr const char* kSideNames[] = {"exact", "below", "above", "divided"};

// The question as asked: the wanted output, given as such or as the
// interval between overflows (half the output's period).
struct Question {
  double crystalMHz = 0;
  double wantedKHz = 0;
  int clocks = 12;
  std::optional<double> intervalUs;
};

Question questionOf(const CliRequest& request) {
  Question q;
  q.crystalMHz = numberOf(request.crystal, {});
  q.clocks = clocksOf(request);
  if (request.interval.given) {
    q.intervalUs = intervalMicroseconds(request.interval.text);
    q.wantedKHz = extended::quotient(kOutputFactor, *q.intervalUs);
  } else {
    q.wantedKHz = numberOf(request.output, {});
  }
  return q;
}

struct Record {
  const CountMode* mode;
  Side side;
  ReloadChoice choice;
  std::uint32_t divide = 1;
  double interruptLoadPercent = 0;
  bool exact = side == Side::exact;  // within the band test's tolerance of the wanted output
  // Every output of the count lies on this record's side of the wanted one:
  // no value of the mode reaches it.
  bool beyondReach = false;

  std::int64_t count() const { return static_cast<std::int64_t>(mode->modulus) - choice.timerValue; }
  std::int64_t cyclesPerFlip() const { return count() * divide; }
  firmware::Routine routine() const { return firmware::routineFor(*mode, divide); }
  bool keepsItsPeriod() const { return count() >= firmware::shortestCount(routine()); }
};

std::string hexOf(std::int32_t value, int digits) { return hexText(static_cast<std::uint32_t>(value), digits); }

// The error as the lines show it: 4 decimals with its sign; an exact hit
// (within the band test's tolerance) without one.
std::string errorText(const Record& record) {
  const std::string text = formatFixed(record.choice.errorPercent, 4);
  if (record.exact || text.front() == '-') return text;
  return "+" + text;
}

int hexDigits(const CountMode& mode) { return mode.bits <= 8 ? 2 : 4; }

std::vector<Record> recordsOf(const CountMode& mode, const Question& q) {
  const ReloadAnswer answer = findReloadValues(q.crystalMHz, q.clocks, mode.modulus, q.wantedKHz);
  if (answer.below && answer.above && answer.below->timerValue == answer.above->timerValue) {
    return {{&mode, Side::exact, *answer.below}};
  }
  std::vector<Record> records;
  if (answer.below) records.push_back({&mode, Side::below, *answer.below});
  if (answer.above) records.push_back({&mode, Side::above, *answer.above});
  records.front().beyondReach = !answer.below || !answer.above;
  // Below every output of the auto-reloaded count: a software divider
  // reaches it and keeps the hardware's reload.
  if (mode.reloadsItself && !answer.below) {
    if (const auto divided = firmware::findDividedReload(q.crystalMHz, q.clocks, q.wantedKHz)) {
      Record r{&mode, Side::divided, {divided->timerValue, divided->outputKHz, divided->errorPercent}};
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
const Record& nearestOf(const std::vector<Record>& records) {
  const Record* nearest = &records.front();
  for (const Record& r : records) {
    if (std::fabs(r.choice.errorPercent) < std::fabs(nearest->choice.errorPercent)) nearest = &r;
  }
  return *nearest;
}

// Of two nearest records whose code keeps its period, the better: the
// smaller error (as the lines show it), then fewer overflows per flip of
// the pin (less interrupt load), then the earlier mode (the 8-bit count
// reloads in hardware).
bool isBetterForCode(const Record& a, const Record& b) {
  const double errorA = std::fabs(a.choice.errorPercent), errorB = std::fabs(b.choice.errorPercent);
  if (formatFixed(errorA, 4) != formatFixed(errorB, 4)) return errorA < errorB;
  return a.divide < b.divide;
}

// What reaches an output beyond a record's count: below it, the divider
// shown with the mode's lines, else a longer count, else the divider of
// the auto-reloaded count; above it, nothing but a faster crystal (every
// mode's shortest count is the same single cycle).
std::string reachLine(const Record& r, const Question& q, const std::vector<Record>& records) {
  const bool tooLow = r.side == Side::above;
  std::string line = "  方式" + std::to_string(r.mode->number) + (tooLow ? " 最低" : " 最高") + "只能输出 " +
                     formatFixed(r.choice.outputKHz, 4) + "KHz，达不到想要的 " + formatFixed(q.wantedKHz, 4) +
                     "KHz；";
  if (!tooLow) return line + "更高的频率要更快的晶振\n";
  for (const Record& other : records) {
    if (other.side == Side::divided) return line + "用下面的软件分频\n";
  }
  for (const CountMode& longer : kCountModes) {
    if (longer.modulus > r.mode->modulus &&
        findReloadValues(q.crystalMHz, q.clocks, longer.modulus, q.wantedKHz).below) {
      return line + "改用 --mode " + std::to_string(longer.number) + "\n";
    }
  }
  if (firmware::findDividedReload(q.crystalMHz, q.clocks, q.wantedKHz)) {
    return line + "改用 --mode 0（8位自动重装加软件分频）\n";
  }
  return line + "更低的频率要更慢的晶振\n";
}

bool isAsked(const CliRequest& request, const CountMode& mode) {
  return !request.mode.given || numberOf(request.mode, {}) == mode.number;
}

// Why a record's code would not keep its period, and what to use instead.
std::string shortCountProblem(const Record& r, const Question& q) {
  std::string text = "方式" + std::to_string(r.mode->number) + " 的定时器值 " + std::to_string(r.choice.timerValue) +
                     " 两次溢出只隔 " + std::to_string(r.count()) + " 个机器周期，中断程序至少要 " +
                     std::to_string(firmware::shortestCount(r.routine())) + " 个才能保持周期，不给代码；";
  const CountMode& autoReload = kCountModes[0];
  const int shortest = firmware::shortestCount(firmware::Routine::toggle);
  if (r.mode != &autoReload) {
    const std::vector<Record> alternatives = recordsOf(autoReload, q);
    if (nearestOf(alternatives).keepsItsPeriod()) return text + "改用 --mode 0（8位自动重装，至少 " +
                                                         std::to_string(shortest) + " 个机器周期）";
  }
  const auto highestValue = static_cast<std::int32_t>(autoReload.modulus) - shortest;
  const double highest = reloadOutputKHz(q.crystalMHz, q.clocks, autoReload.modulus, highestValue);
  return text + "在中断里翻转引脚，这个晶振最高只能输出 " + formatFixed(highest, 4) +
         "KHz（--mode 0，定时器值 " + std::to_string(highestValue) +
         "）；更高的频率请用硬件的时钟输出（如 8052 定时器2 的时钟输出）或更快的晶振";
}

// "方式0 8位自动重装  定时器值:253(0xFD)  输出频率:153.6000KHz  误差:+0.0000%"
std::string textLine(const Record& r) {
  std::string line = "方式" + std::to_string(r.mode->number) + " " + std::string(r.mode->description);
  if (r.side == Side::divided) line += "+软件分频";
  line += "  定时器值:" + std::to_string(r.choice.timerValue) + "(" + hexOf(r.choice.timerValue, hexDigits(*r.mode)) +
          ")";
  if (r.side == Side::divided) line += "  每" + std::to_string(r.divide) + "次溢出翻转一次";
  line += "  输出频率:" + formatFixed(r.choice.outputKHz, 4) + "KHz  误差:" + errorText(r) + "%";
  if (r.side == Side::divided) line += "  中断占用:" + formatFixed(r.interruptLoadPercent, 2) + "%";
  return line + "\n";
}

std::string headLine(const Question& q) {
  std::string line = "晶振频率:" + formatFixed(q.crystalMHz, 4) + "MHz  每个机器周期" + std::to_string(q.clocks) + "个时钟  ";
  if (q.intervalUs) {
    return line + "想要的溢出间隔:" + formatFixed(*q.intervalUs, 4) + "us（输出频率:" + formatFixed(q.wantedKHz, 4) +
           "KHz）\n";
  }
  return line + "想要的输出频率:" + formatFixed(q.wantedKHz, 4) + "KHz\n";
}

}  // namespace

std::string reloadCodeProblem(const CliRequest& request, std::string& notice) {
  if (!request.code.given) return {};
  const Question q = questionOf(request);
  std::string problems;
  bool someCode = false;
  for (const CountMode& mode : kCountModes) {
    if (!isAsked(request, mode)) continue;
    const std::vector<Record> records = recordsOf(mode, q);
    const Record& nearest = nearestOf(records);
    if (nearest.keepsItsPeriod()) {
      someCode = true;
    } else {
      problems += (problems.empty() ? "" : "\n") + shortCountProblem(nearest, q);
    }
  }
  if (someCode) {
    notice = problems;
    return {};
  }
  return problems;
}

namespace {

// One asked mode's records and the one nearest the wanted output.
struct ModeAnswer {
  const CountMode* mode;
  std::vector<Record> records;
  std::size_t nearest = 0;
};

std::vector<ModeAnswer> answersOf(const CliRequest& request, const Question& q) {
  std::vector<ModeAnswer> answers;
  for (const CountMode& mode : kCountModes) {
    if (!isAsked(request, mode)) continue;
    ModeAnswer answer{&mode, recordsOf(mode, q)};
    answer.nearest = static_cast<std::size_t>(&nearestOf(answer.records) - answer.records.data());
    answers.push_back(std::move(answer));
  }
  return answers;
}

// The record whose code is given: the best of the nearest records whose
// code keeps its period; nothing when none does.
const Record* codeRecordOf(const std::vector<ModeAnswer>& answers) {
  const Record* best = nullptr;
  for (const ModeAnswer& answer : answers) {
    const Record& nearest = answer.records[answer.nearest];
    if (nearest.keepsItsPeriod() && (best == nullptr || isBetterForCode(nearest, *best))) best = &nearest;
  }
  return best;
}

// Which mode's code follows and how to get the others', when more than one
// mode was asked: "代码用的是方式1 16位（误差最小；误差相同时中断最少）；其他方式的
// 代码用 --mode 0、--mode 2 得到". One file takes the code as it is.
std::string codeChoiceLine(const std::vector<ModeAnswer>& answers, const Record& chosen) {
  std::string others;
  for (const ModeAnswer& answer : answers) {
    if (answer.mode == chosen.mode || !answer.records[answer.nearest].keepsItsPeriod()) continue;
    others += (others.empty() ? "" : "、") + std::string("--mode ") + std::to_string(answer.mode->number);
  }
  std::string line = "\n代码用的是方式" + std::to_string(chosen.mode->number) + " " +
                     std::string(chosen.mode->description) + (chosen.side == Side::divided ? "+软件分频" : "") +
                     "（误差最小；误差相同时中断最少）";
  if (!others.empty()) line += "；其他方式的代码用 " + others + " 得到";
  return line + "\n";
}

std::string intervalCell(const Question& q) { return q.intervalUs ? exactNumber(*q.intervalUs) : std::string(); }

}  // namespace

bool writeReloadAnswer(const CliRequest& request, ResultWriter& writer) {
  const Question q = questionOf(request);
  const firmware::CodeDialect dialect = codeDialectOf(request);
  std::string pin = request.pin.given ? trimmedText(request.pin.text) : std::string("P1.0");
  pin.front() = 'P';
  const auto code = [&](const Record& r) {
    return firmware::timerCode({dialect, r.mode, r.choice.timerValue, r.divide, formatFixed(q.crystalMHz, 4),
                                formatFixed(r.choice.outputKHz, 4), errorText(r),
                                formatFixed(r.interruptLoadPercent, 2), q.clocks, pin});
  };
  const std::vector<ModeAnswer> answers = answersOf(request, q);
  const Record* codeRecord = request.code.given ? codeRecordOf(answers) : nullptr;

  if (writer.format() == OutputFormat::text && !writer.text(headLine(q))) return false;
  // The question's columns come last, so that the answer's keep their places.
  if (writer.format() == OutputFormat::csv &&
      !writer.csvRow({"mode", "hardwareMode", "modulus", "side", "timerValue", "timerHex", "th0", "tl0", "outputKHz",
                      "output", "errorPercent", "error", "divide", "cycles", "beyondReach", "crystalMHz", "wantedKHz",
                      "intervalUs", "clocks"})) {
    return false;
  }
  for (const ModeAnswer& answer : answers) {
    const CountMode& mode = *answer.mode;
    for (const Record& r : answer.records) {
      const firmware::TimerRegisters registers = firmware::registersFor(mode, r.choice.timerValue);
      bool written = true;
      switch (writer.format()) {
        case OutputFormat::text:
          written = writer.text(textLine(r)) && (!r.beyondReach || writer.text(reachLine(r, q, answer.records)));
          break;
        case OutputFormat::csv:
          written = writer.csvRow({std::to_string(mode.number), std::to_string(mode.hardwareMode),
                                   std::to_string(static_cast<int>(mode.modulus)), kSideNames[static_cast<int>(r.side)],
                                   std::to_string(r.choice.timerValue), hexOf(r.choice.timerValue, hexDigits(mode)),
                                   hexOf(registers.th0, 2), hexOf(registers.tl0, 2), exactNumber(r.choice.outputKHz),
                                   formatFixed(r.choice.outputKHz, 4), exactNumber(r.choice.errorPercent),
                                   errorText(r), std::to_string(r.divide), std::to_string(r.cyclesPerFlip()),
                                   r.beyondReach ? "true" : "false", exactNumber(q.crystalMHz),
                                   exactNumber(q.wantedKHz), intervalCell(q), std::to_string(q.clocks)});
          break;
        case OutputFormat::json: {
          written = writer.jsonRecord([&](JsonRecord& record) {
            record.integer("mode", mode.number)
                .integer("hardwareMode", mode.hardwareMode)
                .integer("modulus", static_cast<std::int64_t>(mode.modulus))
                .text("side", kSideNames[static_cast<int>(r.side)])
                .integer("timerValue", r.choice.timerValue)
                .text("timerHex", hexOf(r.choice.timerValue, hexDigits(mode)))
                .text("th0", hexOf(registers.th0, 2))
                .text("tl0", hexOf(registers.tl0, 2))
                .number("outputKHz", r.choice.outputKHz)
                .text("output", formatFixed(r.choice.outputKHz, 4))
                .number("errorPercent", r.choice.errorPercent)
                .text("error", errorText(r))
                .integer("divide", r.divide)
                .integer("cycles", r.cyclesPerFlip())
                .boolean("beyondReach", r.beyondReach)
                .number("crystalMHz", q.crystalMHz)
                .number("wantedKHz", q.wantedKHz);
            if (q.intervalUs) {
              record.number("intervalUs", *q.intervalUs);
            } else {
              record.null("intervalUs");
            }
            record.integer("clocks", q.clocks);
            if (r.side == Side::divided) record.number("interruptLoadPercent", r.interruptLoadPercent);
            if (&r == codeRecord) record.text("code", code(r));
          });
          break;
        }
      }
      if (!written) return false;
    }
  }
  if (codeRecord != nullptr && writer.format() == OutputFormat::text) {
    if (answers.size() > 1 && !writer.text(codeChoiceLine(answers, *codeRecord))) return false;
    if (!writer.text("\n" + code(*codeRecord) + "\n")) return false;
  }
  return writer.flush();
}

}  // namespace quenzar::cli
