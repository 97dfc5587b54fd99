/*
 * Checks and answers the timer2 command from the parsed request. checkTimer2 has to pass first,
 * because writeTimer2Answer rebuilds the question through questionOf and relies on the checked
 * values, such as an interval text that parses. Text output prints the answer's lines and, when
 * --code is given, the C code. CSV output writes a header and then one row per reload choice; JSON
 * writes one record per choice, and only the nearest choice carries the code. Every path ends with
 * a flush, and the first refused write returns false.
 */
#include "cli/timer2_report.h"

#include <cmath>
#include <optional>
#include <vector>

#include "answers/field_text.h"
#include "answers/timer2_answer.h"
#include "arithmetic/extended_precision.h"
#include "calc/crystal_hertz.h"
#include "calc/reload_value.h"
#include "calc/timer2_clock.h"
#include "calc/timer_math.h"
#include "cli/interval_text.h"
#include "cli/json_record.h"
#include "cli/quantity_rules.h"
#include "cli/request_checks.h"
#include "cli/result_writer.h"
#include "firmware/timer2_code.h"
#include "text/format_number.h"

namespace quenzar::cli {
namespace {

using answers::Timer2Choice;

// The option is trimmed and lowercased before the comparison, so " Clock " also asks for the clock
// output.
bool wantsClock(const CliRequest& r) { return r.use.given && lowerCaseText(trimmedText(r.use.text)) == "clock"; }

double wantedKHzOf(const CliRequest& r) {
  // An interval becomes the wanted output in kHz as kOutputFactor divided by its microseconds. The
  // dereference relies on intervalProblem having accepted the text.
  if (r.interval.given) return extended::quotient(kOutputFactor, *intervalMicroseconds(r.interval.text));
  return numberOf(r.output, {});
}

answers::Timer2Question questionOf(const CliRequest& r) {
  answers::Timer2Question q;
  q.crystalMHz = numberOf(r.crystal, {});
  q.wantedKHz = wantedKHzOf(r);
  q.clocks = clocksOf(r);
  q.clockOutput = wantsClock(r);
  q.dialect = codeDialectOf(r);
  if (r.pin.given) q.pin = trimmedText(r.pin.text);
  // The first character of the pin is forced to upper case, e.g. a trimmed "p3.4" becomes "P3.4".
  q.pin.front() = 'P';
  return q;
}

std::string hexOf(std::uint32_t value) { return answers::hexText(value, 4); }

}  // namespace

std::string checkTimer2(const CliRequest& r) {
  // Checks run in order, and the first problem found is returned: the required options and the two
  // that exclude each other, then each value, then combinations of options.
  if (!r.crystal.given) return std::string("timer2 需要 ") + r.crystal.name;
  if (r.output.given && r.interval.given) return std::string(r.output.name) + " 和 " + r.interval.name + " 不能一起用";
  if (!r.output.given && !r.interval.given) {
    return std::string("timer2 需要 ") + r.output.name + " 或 " + r.interval.name;
  }
  if (auto p = quantityProblem(r.crystal, Quantity::crystal); !p.empty()) return p;
  if (auto p = quantityProblem(r.output, Quantity::output); !p.empty()) return p;
  if (auto p = intervalProblem(r.interval); !p.empty()) return p;
  // Only tick and clock are accepted, in any letter case.
  if (r.use.given && !wantsClock(r) && lowerCaseText(trimmedText(r.use.text)) != "tick") {
    return valueProblem(r.use, {}, "不是 tick 或 clock");
  }
  if (auto p = checkClocks(r.clocks); !p.empty()) return p;
  if (wantsClock(r) && clocksOf(r) == 1) return "时钟输出不用 --clocks 1：1T 内核的定时器2 各家不同，请查芯片手册";
  if (auto p = checkDialect(r.code); !p.empty()) return p;
  if (r.pin.given && wantsClock(r)) return "时钟输出总在 P1.0（T2），不用 --pin";
  // The question is built only after every option has passed, since questionOf reads those options
  // without checking them.
  return answers::timer2Problem(questionOf(r), r.code.given);
}

bool writeTimer2Answer(const CliRequest& r, ResultWriter& writer) {
  const answers::Timer2Question q = questionOf(r);
  if (writer.format() == OutputFormat::text) {
    const answers::Timer2Text text = answers::timer2Text(q, r.code.given);
    // The code is set off by a blank line. The && chain stops at the first write the output
    // refuses.
    return writer.text(text.lines) && (text.code.empty() || writer.text("\n" + text.code + "\n")) && writer.flush();
  }
  const std::vector<Timer2Choice> choices = answers::timer2Choices(q);
  // CSV output gets its header once, before the rows; JSON output has no header.
  if (writer.format() == OutputFormat::csv &&
      !writer.csvRow({"use", "rcap2", "rcap2Hex", "cycles", "outputKHz", "output", "errorPercent", "error"})) {
    return false;
  }
  const Timer2Choice& nearest = answers::nearestTimer2Choice(choices);
  const char* use = q.clockOutput ? "clock" : "tick";
  for (const Timer2Choice& c : choices) {
    const std::string error = answers::timer2ErrorText(c.errorPercent);
    bool written = true;
    if (writer.format() == OutputFormat::csv) {
      // outputKHz is written twice: exactly as a number, and as the text shown with 4 places.
      written = writer.csvRow({use, std::to_string(c.reload), hexOf(c.reload), std::to_string(c.count),
                               exactNumber(c.outputKHz), formatFixed(c.outputKHz, 4), exactNumber(c.errorPercent),
                               error});
    } else {
      written = writer.jsonRecord([&](JsonRecord& record) {
        record.text("use", use)
            .integer("rcap2", c.reload)
            .text("rcap2Hex", hexOf(c.reload))
            .integer("cycles", c.count)
            .number("outputKHz", c.outputKHz)
            .text("output", formatFixed(c.outputKHz, 4))
            .number("errorPercent", c.errorPercent)
            .text("error", error);
        // The comparison is by address, so the code goes only into the record of the very element
        // nearestTimer2Choice picked.
        if (r.code.given && &c == &nearest) record.text("code", answers::timer2Code(q, c));
      });
    }
    if (!written) return false;
  }
  return writer.flush();
}

}  // namespace quenzar::cli
