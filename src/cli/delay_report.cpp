/*
 * Answers the delay command. The request's texts become a DelayQuestion, and the answers library
 * supplies the check, the text lines, the loop and the code. Text output is the window's lines
 * with any code after them; CSV and JSON get one record that sets exact numbers beside the
 * formatted texts.
 */
#include "cli/delay_report.h"

#include <cmath>
#include <optional>

#include "answers/delay_answer.h"
#include "calc/crystal_hertz.h"
#include "calc/software_delay.h"
#include "cli/interval_text.h"
#include "cli/json_record.h"
#include "cli/request_checks.h"
#include "cli/result_writer.h"
#include "firmware/delay_code.h"
#include "firmware/delay_loop.h"
#include "text/format_number.h"

namespace quenzar::cli {
namespace {

answers::DelayQuestion questionOf(const CliRequest& request) {
  answers::DelayQuestion q;
  q.crystalMHz = numberOf(request.crystal, {});
  q.clocks = clocksOf(request);
  // A time that does not parse gives 0 microseconds here; the trimmed raw text is kept as well.
  q.wantedUs = intervalMicroseconds(request.time.text).value_or(0);
  q.timeText = trimmedText(request.time.text);
  q.dialect = codeDialectOf(request);
  return q;
}

}  // namespace

// Empty when the time is acceptable; otherwise the answer's message is framed with the --time
// option.
std::string delayProblem(const CliRequest& request) {
  const std::string problem = answers::delayTimeProblem(questionOf(request));
  return problem.empty() ? problem : valueProblem(request.time, {}, problem);
}

bool writeDelayAnswer(const CliRequest& request, ResultWriter& writer) {
  const answers::DelayQuestion q = questionOf(request);
  if (writer.format() == OutputFormat::text) {
    const answers::DelayText text = answers::delayText(q, request.code.given);
    // A refused write stops the chain. The code, when there is any, follows the lines with a
    // newline on each side.
    return writer.text(text.lines) && (text.code.empty() || writer.text("\n" + text.code + "\n")) && writer.flush();
  }
  const answers::DelayAnswer a = answers::delayAnswerOf(q);
  // Both are dereferenced without a check, so the question must be one for which delayAnswerOf
  // sets them.
  const DelayTime& t = *a.time;
  const firmware::DelayLoop& l = *a.loop;
  // Several quantities appear twice, as an exact number and as the text the window prints, such as
  // the actual delay with four decimals.
  const std::string actual = formatFixed(t.actualUs, 4);
  const std::string error = answers::delayErrorText(t.errorPercent);
  bool written = true;
  if (writer.format() == OutputFormat::csv) {
    // Registers of unused levels are written as 0: with levels 2, r7 is 0, r6 holds middle and r5
    // inner.
    written = writer.csvRow({"crystalMHz", "clocks", "wantedUs", "cycles", "actualUs", "actual", "errorPercent",
                             "error", "levels", "r7", "r6", "r5", "r4", "nops"}) &&
              writer.csvRow({exactNumber(q.crystalMHz), std::to_string(q.clocks), exactNumber(q.wantedUs),
                             std::to_string(t.cycles), exactNumber(t.actualUs), actual, exactNumber(t.errorPercent),
                             error, std::to_string(l.levels), std::to_string(l.levels >= 3 ? l.outer : 0),
                             std::to_string(l.levels >= 2 ? l.middle : 0), std::to_string(l.levels >= 1 ? l.inner : 0),
                             std::to_string(l.tail), std::to_string(l.pad)});
  } else {
    written = writer.jsonRecord([&](JsonRecord& record) {
      record.number("crystalMHz", q.crystalMHz)
          .integer("clocks", q.clocks)
          .number("wantedUs", q.wantedUs)
          .integer("cycles", t.cycles)
          .number("actualUs", t.actualUs)
          .text("actual", actual)
          .number("errorPercent", t.errorPercent)
          .text("error", error)
          .integer("levels", l.levels)
          .integer("r7", l.levels >= 3 ? l.outer : 0)
          .integer("r6", l.levels >= 2 ? l.middle : 0)
          .integer("r5", l.levels >= 1 ? l.inner : 0)
          .integer("r4", l.tail)
          .integer("nops", l.pad);
      // Only JSON carries the code; CSV has no column for it.
      if (request.code.given) record.text("code", answers::delayCode(q, a));
    });
  }
  // The flush runs only after every record was accepted.
  return written && writer.flush();
}

}  // namespace quenzar::cli
