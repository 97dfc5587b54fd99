/*
 * Answers the reload command. questionOf turns the request's options into a ReloadQuestion, the
 * answers layer works on that question, and this file only lays out the result. In text format the
 * answers layer gives the finished lines and code. In CSV or JSON each record of each count mode
 * becomes one row or one object, with the question's values repeated on every one.
 * reloadCodeProblem builds the same question earlier, so that a refusal of --code comes before any
 * output.
 */
#include "cli/reload_report.h"

#include "answers/field_text.h"
#include "answers/reload_answer.h"
#include "arithmetic/extended_precision.h"
#include "calc/count_modes.h"
#include "calc/timer_math.h"
#include "cli/interval_text.h"
#include "cli/request_checks.h"
#include "cli/result_writer.h"
#include "firmware/timer0_registers.h"
#include "text/format_number.h"

namespace quenzar::cli {
namespace {

using answers::kReloadSideNames;
using answers::ReloadModeAnswer;
using answers::ReloadQuestion;
using answers::ReloadRecord;

// Reads the options as checkReload has already accepted them: crystal and output are parsed from
// their typed text, since an empty control name means no box default. With --interval, the wanted
// output is kOutputFactor divided by the interval in microseconds, in extended precision, and the
// interval is kept for its own column.
ReloadQuestion questionOf(const CliRequest& request) {
  ReloadQuestion q;
  q.crystalMHz = numberOf(request.crystal, {});
  q.clocks = clocksOf(request);
  if (request.interval.given) {
    q.intervalUs = intervalMicroseconds(request.interval.text);
    q.wantedKHz = extended::quotient(kOutputFactor, *q.intervalUs);
  } else {
    q.wantedKHz = numberOf(request.output, {});
  }
  // Mode stays at the question's default unless given; checkMode has limited its text to 0, 1 or
  // 2.
  if (request.mode.given) q.mode = static_cast<int>(numberOf(request.mode, {}));
  q.dialect = codeDialectOf(request);
  if (request.pin.given) q.pin = trimmedText(request.pin.text);
  // Writes the port letter as an upper-case P, since isPin also accepts p: p1.0 becomes P1.0.
  q.pin.front() = 'P';
  return q;
}

// Empty when the output was given directly, so the CSV row keeps its interval column in place.
std::string intervalCell(const ReloadQuestion& q) {
  return q.intervalUs ? exactNumber(*q.intervalUs) : std::string();
}

// Only CSV has a header row, written once before any record; JSON names each field inside its
// record instead.
bool writeRecords(const ReloadQuestion& q, const std::vector<ReloadModeAnswer>& answers, const ReloadRecord* codeRecord,
                  ResultWriter& writer) {
  // The question's columns come last, so that the answer's keep their places.
  if (writer.format() == OutputFormat::csv &&
      !writer.csvRow({"mode", "hardwareMode", "modulus", "side", "timerValue", "timerHex", "th0", "tl0", "outputKHz",
                      "output", "errorPercent", "error", "divide", "cycles", "beyondReach", "crystalMHz", "wantedKHz",
                      "intervalUs", "clocks"})) {
    return false;
  }
  // One row or object per record, with all records of one mode before those of the next.
  for (const ReloadModeAnswer& answer : answers) {
    const CountMode& mode = *answer.mode;
    for (const ReloadRecord& r : answer.records) {
      const firmware::TimerRegisters registers = firmware::registersFor(mode, r.choice.timerValue);
      const std::string hex = answers::reloadHexText(mode, r.choice.timerValue);
      // The side's enum value is used as the index of its name in kReloadSideNames.
      const char* side = kReloadSideNames[static_cast<int>(r.side)];
      bool written = true;
      if (writer.format() == OutputFormat::csv) {
        written = writer.csvRow({std::to_string(mode.number), std::to_string(mode.hardwareMode),
                                 std::to_string(static_cast<int>(mode.modulus)), side,
                                 std::to_string(r.choice.timerValue), hex, answers::hexText(registers.th0, 2),
                                 answers::hexText(registers.tl0, 2), exactNumber(r.choice.outputKHz),
                                 formatFixed(r.choice.outputKHz, 4), exactNumber(r.choice.errorPercent),
                                 answers::reloadErrorText(r), std::to_string(r.divide),
                                 std::to_string(r.cyclesPerFlip()), r.beyondReach ? "true" : "false",
                                 exactNumber(q.crystalMHz), exactNumber(q.wantedKHz), intervalCell(q),
                                 std::to_string(q.clocks)});
      } else {
        written = writer.jsonRecord([&](JsonRecord& record) {
          record.integer("mode", mode.number)
              .integer("hardwareMode", mode.hardwareMode)
              .integer("modulus", static_cast<std::int64_t>(mode.modulus))
              .text("side", side)
              .integer("timerValue", r.choice.timerValue)
              .text("timerHex", hex)
              .text("th0", answers::hexText(registers.th0, 2))
              .text("tl0", answers::hexText(registers.tl0, 2))
              .number("outputKHz", r.choice.outputKHz)
              .text("output", formatFixed(r.choice.outputKHz, 4))
              .number("errorPercent", r.choice.errorPercent)
              .text("error", answers::reloadErrorText(r))
              .integer("divide", r.divide)
              .integer("cycles", r.cyclesPerFlip())
              .boolean("beyondReach", r.beyondReach)
              .number("crystalMHz", q.crystalMHz)
              .number("wantedKHz", q.wantedKHz);
          // A missing interval is an explicit null, so every JSON record carries this key.
          if (q.intervalUs) {
            record.number("intervalUs", *q.intervalUs);
          } else {
            record.null("intervalUs");
          }
          record.integer("clocks", q.clocks);
          // Only records on the divided side carry the interrupt load, and only the record chosen
          // for --code carries the code.
          if (r.side == answers::ReloadSide::divided) record.number("interruptLoadPercent", r.interruptLoadPercent);
          // Matched by address, so the code goes on the very record that reloadCodeRecord picked
          // out of found, even if another record holds equal values.
          if (&r == codeRecord) record.text("code", answers::reloadCode(q, r));
        });
      }
      // The first refused record ends the writing, and the caller then skips the flush.
      if (!written) return false;
    }
  }
  return true;
}

}  // namespace

// Without --code there is no code to refuse, and no question is built.
std::string reloadCodeProblem(const CliRequest& request, std::string& notice) {
  if (!request.code.given) return {};
  return answers::reloadCodeProblem(questionOf(request), notice);
}

bool writeReloadAnswer(const CliRequest& request, ResultWriter& writer) {
  const ReloadQuestion q = questionOf(request);
  // Text output takes its lines and code ready-made from reloadText; the record path below is not
  // used.
  if (writer.format() == OutputFormat::text) {
    const answers::ReloadText text = answers::reloadText(q, request.code.given);
    if (!writer.text(text.lines)) return false;
    // The code, when there is any, follows the lines with an empty line before it.
    if (!text.code.empty() && !writer.text("\n" + text.code + "\n")) return false;
    return writer.flush();
  }
  const std::vector<ReloadModeAnswer> found = answers::reloadAnswers(q);
  // No record is marked for code unless --code was given.
  const ReloadRecord* codeRecord = request.code.given ? answers::reloadCodeRecord(found) : nullptr;
  // Flushed only when every record went into the buffer.
  return writeRecords(q, found, codeRecord, writer) && writer.flush();
}

}  // namespace quenzar::cli
