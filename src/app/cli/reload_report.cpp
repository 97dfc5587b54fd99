/*
 * Answers the reload command. For each entry of kTimerModes that the request allows,
 * findReloadValues gives the timer values whose outputs lie below and above the wanted one, and
 * recordsOf turns them into one or two records. Each record is written as a text line, a CSV row
 * or a JSON line. Text output starts with a head line and follows each mode's lines with the
 * nearest record's code; CSV starts with a header row; JSON puts the code into the nearest
 * record's object. A refused write stops the run with false, and a final flush passes on what is
 * still buffered.
 */
#include "app/cli/reload_report.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/cli/request_checks.h"
#include "app/cli/result_writer.h"
#include "app/cli/timer_code.h"
#include "app/cli/timer_modes.h"
#include "calc/reload_value.h"
#include "text/format_number.h"

namespace quenzar::cli {
namespace {

// The order of these values indexes kSideNames, so the two must stay in step.
enum class Side { exact, below, above };
constexpr const char* kSideNames[] = {"exact", "below", "above"};

struct Record {
  const TimerMode* mode;
  Side side;
  ReloadChoice choice;
};

// The value is printed as unsigned, zero-padded to the given width: 253 with 2 digits gives
// "0xFD", 65535 with 4 gives "0xFFFF".
std::string hexOf(std::int32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
  return text;
}

// The error as the lines show it: 4 decimals with its sign; an exact hit
// (within the band test's tolerance) without one.
std::string errorText(const Record& record) {
  // A text that already starts with '-' keeps its sign; any other below or above text gets '+'. An
  // exact record shows none.
  const std::string text = formatFixed(record.choice.errorPercent, 4);
  if (record.side == Side::exact || text.front() == '-') return text;
  return "+" + text;
}

// Modes of up to 8 bits show two hex digits; wider ones show four.
int hexDigits(const TimerMode& mode) { return mode.bits <= 8 ? 2 : 4; }

std::vector<Record> recordsOf(const TimerMode& mode, const ReloadAnswer& answer) {
  // When the values below and above are the same timer value, the output hits the wanted one, so a
  // single exact record stands for both.
  if (answer.below && answer.above && answer.below->timerValue == answer.above->timerValue) {
    return {{&mode, Side::exact, *answer.below}};
  }
  std::vector<Record> records;
  if (answer.below) records.push_back({&mode, Side::below, *answer.below});
  if (answer.above) records.push_back({&mode, Side::above, *answer.above});
  return records;
}

// The record whose output is nearest the wanted one; the lower one of two
// as near.
const Record& nearestOf(const std::vector<Record>& records) {
  // Only a strictly smaller error replaces the current nearest, so of two equally near records the
  // first wins, and recordsOf puts below before above.
  const Record* nearest = &records.front();
  for (const Record& r : records) {
    if (std::fabs(r.choice.errorPercent) < std::fabs(nearest->choice.errorPercent)) nearest = &r;
  }
  return *nearest;
}

// "方式0 8位自动重装  定时器值:253(0xFD)  输出频率:153.6000KHz  误差:+0.0000%"
std::string textLine(const Record& r) {
  return "方式" + std::to_string(r.mode->number) + " " + std::string(r.mode->description) +
         "  定时器值:" + std::to_string(r.choice.timerValue) + "(" + hexOf(r.choice.timerValue, hexDigits(*r.mode)) +
         ")  输出频率:" + formatFixed(r.choice.outputKHz, 4) + "KHz  误差:" + errorText(r) + "%\n";
}

}  // namespace

bool writeReloadAnswer(const CliRequest& request, ResultWriter& writer) {
  const double crystal = numberOf(request.crystal, {});
  const double wanted = numberOf(request.output, {});
  // Without --clocks, a machine cycle is 12 clocks; checkReload allows only 12, 6 or 1.
  const int clocks = request.clocks.given ? static_cast<int>(numberOf(request.clocks, {})) : 12;
  const bool withCode = request.code.given;
  // checkReload has already limited --code to keil or sdcc, so anything not sdcc here is keil.
  const CodeDialect dialect = lowerCaseText(trimmedText(request.code.text)) == "sdcc" ? CodeDialect::sdcc
                                                                                     : CodeDialect::keil;
  std::string pin = request.pin.given ? trimmedText(request.pin.text) : std::string("P1.0");
  // The pin is never empty here: the default is "P1.0", and a given pin passed isPin as four
  // characters. Upper-casing its first letter turns an accepted "p3.5" into "P3.5" for the code.
  pin.front() = 'P';
  // Builds the code for one record, with the crystal, output and error in the same texts the lines
  // show.
  const auto code = [&](const Record& r) {
    return timerCode({dialect, r.mode, r.choice.timerValue, formatFixed(crystal, 4),
                      formatFixed(r.choice.outputKHz, 4), errorText(r), clocks, pin});
  };

  if (writer.format() == OutputFormat::text &&
      !writer.text("晶振频率:" + formatFixed(crystal, 4) + "MHz  每个机器周期" + std::to_string(clocks) +
                   "个时钟  想要的输出频率:" + formatFixed(wanted, 4) + "KHz\n")) {
    return false;
  }
  if (writer.format() == OutputFormat::csv &&
      !writer.csvRow({"mode", "hardwareMode", "modulus", "side", "timerValue", "timerHex", "th0", "tl0", "outputKHz",
                      "output", "errorPercent", "error"})) {
    return false;
  }
  for (const TimerMode& mode : kTimerModes) {
    // With --mode, only the mode whose number equals it is answered.
    if (request.mode.given && numberOf(request.mode, {}) != mode.number) continue;
    const ReloadAnswer answer = findReloadValues(crystal, clocks, mode.modulus, wanted);
    const std::vector<Record> records = recordsOf(mode, answer);
    // The nearest record is picked before writing, so JSON can attach the code to it by identity
    // and text can print its code after the mode's lines.
    const Record& nearest = nearestOf(records);
    for (const Record& r : records) {
      // Used only by the CSV and JSON rows, for their th0 and tl0 columns.
      const TimerRegisters registers = registersFor(mode, r.choice.timerValue);
      bool written = true;
      switch (writer.format()) {
        case OutputFormat::text:
          written = writer.text(textLine(r));
          break;
        case OutputFormat::csv:
          written = writer.csvRow({std::to_string(mode.number), std::to_string(mode.hardwareMode),
                                   std::to_string(static_cast<int>(mode.modulus)), kSideNames[static_cast<int>(r.side)],
                                   std::to_string(r.choice.timerValue), hexOf(r.choice.timerValue, hexDigits(mode)),
                                   hexOf(registers.th0, 2), hexOf(registers.tl0, 2), exactNumber(r.choice.outputKHz),
                                   formatFixed(r.choice.outputKHz, 4), exactNumber(r.choice.errorPercent),
                                   errorText(r)});
          break;
        case OutputFormat::json: {
          nlohmann::json record = {{"mode", mode.number},
                                   {"hardwareMode", mode.hardwareMode},
                                   {"modulus", static_cast<int>(mode.modulus)},
                                   {"side", kSideNames[static_cast<int>(r.side)]},
                                   {"timerValue", r.choice.timerValue},
                                   {"timerHex", hexOf(r.choice.timerValue, hexDigits(mode))},
                                   {"th0", hexOf(registers.th0, 2)},
                                   {"tl0", hexOf(registers.tl0, 2)},
                                   {"outputKHz", r.choice.outputKHz},
                                   {"output", formatFixed(r.choice.outputKHz, 4)},
                                   {"errorPercent", r.choice.errorPercent},
                                   {"error", errorText(r)}};
          // Comparing addresses works because both r and nearest refer into the same records
          // vector.
          if (withCode && &r == &nearest) record["code"] = code(r);
          written = writer.jsonRecord(record);
          break;
        }
      }
      if (!written) return false;
    }
    if (withCode && writer.format() == OutputFormat::text) {
      // The code block is set off from the lines by a blank line before it and ends with one more
      // line end.
      std::string block(1, '\n');
      block += code(nearest);
      block += '\n';
      if (!writer.text(block)) return false;
    }
  }
  return writer.flush();
}

}  // namespace quenzar::cli
