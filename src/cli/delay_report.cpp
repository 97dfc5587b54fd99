#include "cli/delay_report.h"

#include <cmath>
#include <optional>

#include "calc/crystal_hertz.h"
#include "calc/software_delay.h"
#include "cli/field_text.h"
#include "cli/interval_text.h"
#include "cli/json_record.h"
#include "cli/request_checks.h"
#include "cli/result_writer.h"
#include "firmware/delay_code.h"
#include "firmware/delay_loop.h"
#include "text/format_number.h"

namespace quenzar::cli {
namespace {

struct DelayAnswer {
  double crystalMHz = 0;
  int clocks = 12;
  double wantedUs = 0;
  std::optional<DelayTime> time;
  std::optional<firmware::DelayLoop> loop;
};

DelayAnswer answerOf(const CliRequest& request) {
  DelayAnswer a;
  a.crystalMHz = numberOf(request.crystal, {});
  a.clocks = clocksOf(request);
  a.wantedUs = intervalMicroseconds(request.time.text).value_or(0);
  const std::int64_t timeNs = std::llround(a.wantedUs * 1000.0);
  a.time = delayTimeFor(crystalHertz(a.crystalMHz), a.clocks, timeNs, firmware::longestDelayCycles());
  if (a.time) a.loop = firmware::delayLoopFor(a.time->cycles);
  return a;
}

// The error as the lines show it: 4 decimals with its sign, none when exact.
std::string errorText(double errorPercent) { return signedPercentText(errorPercent, 4, errorPercent == 0); }

std::string countsText(const firmware::DelayLoop& l) {
  std::string text;
  if (l.levels >= 3) text += "R7=" + std::to_string(l.outer) + " ";
  if (l.levels >= 2) text += "R6=" + std::to_string(l.middle) + " ";
  if (l.levels >= 1) text += "R5=" + std::to_string(l.inner) + " ";
  if (l.tail > 0) text += "R4=" + std::to_string(l.tail) + " ";
  text += "NOP=" + std::to_string(l.pad);
  return text;
}

}  // namespace

std::string delayProblem(const CliRequest& request) {
  const DelayAnswer a = answerOf(request);
  if (a.time && a.loop) return {};
  if (a.time && a.time->cycles < firmware::kDelayCallAndReturn) {
    return valueProblem(request.time, {}, "比调用和返回（" + std::to_string(firmware::kDelayCallAndReturn) +
                                              " 个机器周期）还短");
  }
  return valueProblem(request.time, {}, "太长：一个延时程序最多 " + std::to_string(firmware::longestDelayCycles()) +
                                            " 个机器周期；更长的延时请多调用几次");
}

bool writeDelayAnswer(const CliRequest& request, ResultWriter& writer) {
  const DelayAnswer a = answerOf(request);
  const DelayTime& t = *a.time;
  const firmware::DelayLoop& l = *a.loop;
  const std::string wanted = formatFixed(a.wantedUs, 4), actual = formatFixed(t.actualUs, 4);
  const std::string error = errorText(t.errorPercent);
  const std::string name = firmware::delayRoutineName(trimmedText(request.time.text));
  bool written = true;
  switch (writer.format()) {
    case OutputFormat::text:
      written = writer.text("晶振频率:" + formatFixed(a.crystalMHz, 4) + "MHz  每个机器周期" +
                            std::to_string(a.clocks) + "个时钟  想要的延时:" + wanted + "us\n") &&
                writer.text("机器周期:" + std::to_string(t.cycles) + "  实际延时:" + actual + "us  误差:" + error +
                            "%  循环:" + countsText(l) + "  周期合计:" + firmware::delayCycleSum(l) + "\n");
      break;
    case OutputFormat::csv:
      written = writer.csvRow({"crystalMHz", "clocks", "wantedUs", "cycles", "actualUs", "actual", "errorPercent",
                               "error", "levels", "r7", "r6", "r5", "r4", "nops"}) &&
                writer.csvRow({exactNumber(a.crystalMHz), std::to_string(a.clocks), exactNumber(a.wantedUs),
                               std::to_string(t.cycles), exactNumber(t.actualUs), actual, exactNumber(t.errorPercent),
                               error, std::to_string(l.levels), std::to_string(l.levels >= 3 ? l.outer : 0),
                               std::to_string(l.levels >= 2 ? l.middle : 0), std::to_string(l.levels >= 1 ? l.inner : 0),
                               std::to_string(l.tail), std::to_string(l.pad)});
      break;
    case OutputFormat::json:
      written = writer.jsonRecord([&](JsonRecord& record) {
        record.number("crystalMHz", a.crystalMHz)
            .integer("clocks", a.clocks)
            .number("wantedUs", a.wantedUs)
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
        if (request.code.given) record.text("code", firmware::delayCode({codeDialectOf(request), l, name,
                                                                          formatFixed(a.crystalMHz, 4), wanted,
                                                                          actual, error, a.clocks}));
      });
      break;
  }
  if (!written) return false;
  if (request.code.given && writer.format() == OutputFormat::text) {
    const std::string code = firmware::delayCode(
        {codeDialectOf(request), l, name, formatFixed(a.crystalMHz, 4), wanted, actual, error, a.clocks});
    if (!writer.text("\n" + code + "\n")) return false;
  }
  return writer.flush();
}

}  // namespace quenzar::cli
