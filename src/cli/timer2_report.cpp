#include "cli/timer2_report.h"

#include <cmath>
#include <optional>
#include <vector>

#include "arithmetic/extended_precision.h"
#include "calc/crystal_hertz.h"
#include "calc/reload_value.h"
#include "calc/timer2_clock.h"
#include "calc/timer_math.h"
#include "cli/field_text.h"
#include "cli/interval_text.h"
#include "cli/json_record.h"
#include "cli/quantity_rules.h"
#include "cli/request_checks.h"
#include "cli/result_writer.h"
#include "firmware/timer2_code.h"
#include "text/format_number.h"

namespace quenzar::cli {
namespace {

constexpr double kModulus = 65536.0;

struct Choice {
  std::uint32_t reload = 0;
  std::int64_t count = 1;
  double outputKHz = 0;
  double errorPercent = 0;
};

bool wantsClock(const CliRequest& r) { return r.use.given && lowerCaseText(trimmedText(r.use.text)) == "clock"; }

double wantedKHzOf(const CliRequest& r) {
  if (r.interval.given) return extended::quotient(kOutputFactor, *intervalMicroseconds(r.interval.text));
  return numberOf(r.output, {});
}

// The tick: the nearest of the reload values below and above, by the
// timer arithmetic of the window's table.
std::vector<Choice> tickChoices(const CliRequest& r) {
  const double crystal = numberOf(r.crystal, {}), wanted = wantedKHzOf(r);
  const ReloadAnswer answer = findReloadValues(crystal, clocksOf(r), kModulus, wanted);
  std::vector<Choice> choices;
  for (const auto& side : {answer.below, answer.above}) {
    if (!side || (!choices.empty() && choices.front().reload == static_cast<std::uint32_t>(side->timerValue))) continue;
    choices.push_back({static_cast<std::uint32_t>(side->timerValue), 65536 - side->timerValue, side->outputKHz,
                       side->errorPercent});
  }
  return choices;
}

std::optional<Choice> clockChoice(const CliRequest& r) {
  const auto c = timer2ClockFor(crystalHertz(numberOf(r.crystal, {})), clocksOf(r), wantedKHzOf(r));
  if (!c) return std::nullopt;
  return Choice{c->reload, c->count, c->outputKHz, c->errorPercent};
}

const Choice& nearestOf(const std::vector<Choice>& choices) {
  const Choice* nearest = &choices.front();
  for (const Choice& c : choices) {
    if (std::fabs(c.errorPercent) < std::fabs(nearest->errorPercent)) nearest = &c;
  }
  return *nearest;
}

std::string hexOf(std::uint32_t value) { return hexText(value, 4); }

// A tick exact to the table's tolerance shows no sign; a negative one keeps its own.
std::string errorText(double errorPercent) {
  return signedPercentText(errorPercent, 4, errorPercent >= 0 && errorPercent < 1e-12);
}

std::string pinOf(const CliRequest& r) {
  std::string pin = r.pin.given ? trimmedText(r.pin.text) : std::string("P1.0");
  pin.front() = 'P';
  return pin;
}

}  // namespace

std::string checkTimer2(const CliRequest& r) {
  if (!r.crystal.given) return std::string("timer2 需要 ") + r.crystal.name;
  if (r.output.given && r.interval.given) return std::string(r.output.name) + " 和 " + r.interval.name + " 不能一起用";
  if (!r.output.given && !r.interval.given) {
    return std::string("timer2 需要 ") + r.output.name + " 或 " + r.interval.name;
  }
  if (auto p = quantityProblem(r.crystal, Quantity::crystal); !p.empty()) return p;
  if (auto p = quantityProblem(r.output, Quantity::output); !p.empty()) return p;
  if (auto p = intervalProblem(r.interval); !p.empty()) return p;
  if (r.use.given && !wantsClock(r) && lowerCaseText(trimmedText(r.use.text)) != "tick") {
    return valueProblem(r.use, {}, "不是 tick 或 clock");
  }
  if (auto p = checkClocks(r.clocks); !p.empty()) return p;
  if (wantsClock(r) && clocksOf(r) == 1) return "时钟输出不用 --clocks 1：1T 内核的定时器2 各家不同，请查芯片手册";
  if (auto p = checkDialect(r.code); !p.empty()) return p;
  if (r.pin.given && wantsClock(r)) return "时钟输出总在 P1.0（T2），不用 --pin";
  if (wantsClock(r)) {
    if (!clockChoice(r)) return "想要的输出低于时钟输出的最低频率（RCAP2 = 0）";
    return {};
  }
  const std::vector<Choice> choices = tickChoices(r);
  if (choices.empty()) return "想要的输出超出了定时器2 能达到的范围";
  if (r.code.given && nearestOf(choices).count < firmware::timer2TickShortestCount()) {
    return "RCAP2 " + std::to_string(nearestOf(choices).reload) + " 两次溢出只隔 " +
           std::to_string(nearestOf(choices).count) + " 个机器周期，中断程序至少要 " +
           std::to_string(firmware::timer2TickShortestCount()) + " 个才能保持周期，不给代码；改用 --use clock（不用中断）";
  }
  return {};
}

bool writeTimer2Answer(const CliRequest& r, ResultWriter& writer) {
  const double crystal = numberOf(r.crystal, {});
  const bool clock = wantsClock(r);
  const std::vector<Choice> choices = clock ? std::vector<Choice>{*clockChoice(r)} : tickChoices(r);
  const std::string what = clock ? "定时器2 时钟输出(P1.0)" : "定时器2 16位自动重装";
  if (writer.format() == OutputFormat::text &&
      !writer.text("晶振频率:" + formatFixed(crystal, 4) + "MHz  每个机器周期" + std::to_string(clocksOf(r)) +
                   "个时钟  想要的输出频率:" + formatFixed(wantedKHzOf(r), 4) + "KHz\n")) {
    return false;
  }
  if (writer.format() == OutputFormat::csv &&
      !writer.csvRow({"use", "rcap2", "rcap2Hex", "cycles", "outputKHz", "output", "errorPercent", "error"})) {
    return false;
  }
  const Choice& nearest = nearestOf(choices);
  const auto code = [&](const Choice& c) {
    return firmware::timer2Code({codeDialectOf(r), clock, c.reload, c.count, formatFixed(crystal, 4),
                                 formatFixed(c.outputKHz, 4), errorText(c.errorPercent), clocksOf(r), pinOf(r)});
  };
  for (const Choice& c : choices) {
    bool written = true;
    switch (writer.format()) {
      case OutputFormat::text:
        written = writer.text(what + "  RCAP2:" + std::to_string(c.reload) + "(" + hexOf(c.reload) + ")  输出频率:" +
                              formatFixed(c.outputKHz, 4) + "KHz  误差:" + errorText(c.errorPercent) + "%\n");
        break;
      case OutputFormat::csv:
        written = writer.csvRow({clock ? "clock" : "tick", std::to_string(c.reload), hexOf(c.reload),
                                 std::to_string(c.count), exactNumber(c.outputKHz), formatFixed(c.outputKHz, 4),
                                 exactNumber(c.errorPercent), errorText(c.errorPercent)});
        break;
      case OutputFormat::json:
        written = writer.jsonRecord([&](JsonRecord& record) {
          record.text("use", clock ? "clock" : "tick")
              .integer("rcap2", c.reload)
              .text("rcap2Hex", hexOf(c.reload))
              .integer("cycles", c.count)
              .number("outputKHz", c.outputKHz)
              .text("output", formatFixed(c.outputKHz, 4))
              .number("errorPercent", c.errorPercent)
              .text("error", errorText(c.errorPercent));
          if (r.code.given && &c == &nearest) record.text("code", code(c));
        });
        break;
    }
    if (!written) return false;
  }
  if (r.code.given && writer.format() == OutputFormat::text && !writer.text("\n" + code(nearest) + "\n")) return false;
  return writer.flush();
}

}  // namespace quenzar::cli
