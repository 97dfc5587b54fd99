/*
 * Answers the baud command. checkBaud rejects bad requests before writeBaudAnswer runs, and later
 * code relies on that. With one crystal, writeOneCrystal writes the settings of each rate as text,
 * CSV or JSON. With a start and an end, writeCrystalSearch steps through crystals the window's way
 * and writes only those where every rate has a setting within the allowed error. Any failed write
 * stops the output and returns false.
 */
#include "cli/baud_report.h"

#include <cmath>
#include <optional>
#include <vector>

#include "answers/baud_answer.h"
#include "answers/field_text.h"
#include "arithmetic/extended_precision.h"
#include "calc/crystal_hertz.h"
#include "calc/serial_baud.h"
#include "calc/timer_math.h"
#include "cli/json_record.h"
#include "cli/quantity_rules.h"
#include "cli/request_checks.h"
#include "cli/result_writer.h"
#include "firmware/baud_code.h"
#include "text/format_number.h"

namespace quenzar::cli {
namespace {

using answers::hexText;

// Together with the 8-digit limit on a part, stoll never meets a number it cannot hold.
constexpr std::int64_t kHighestBaud = 10'000'000;

// "9600,19200": the rates asked, or the standard ones; nothing when a part
// is not a whole rate.
std::optional<std::vector<std::int64_t>> bausOf(const OptionValue& option) {
  std::vector<std::int64_t> rates;
  if (!option.given) {
    rates.assign(std::begin(kStandardBauds), std::end(kStandardBauds));
    return rates;
  }
  std::string part;
  // The added comma lets the loop close the last part like the others. Spaces are dropped, so
  // "9600, 19200" passes, but an empty part such as ",," or a trailing comma rejects the whole
  // list.
  const std::string text = option.text + ",";
  for (const char c : text) {
    if (c != ',') {
      if (c != ' ') part += c;
      continue;
    }
    if (part.empty() || part.size() > 8) return std::nullopt;
    for (const char d : part) {
      if (d < '0' || d > '9') return std::nullopt;
    }
    const std::int64_t rate = std::stoll(part);
    if (rate < 1 || rate > kHighestBaud) return std::nullopt;
    rates.push_back(rate);
    part.clear();
  }
  return rates;
}

// Any timer text but 2 counts as timer 1; checkBaud has already rejected texts other than 1 and 2.
int timerOf(const CliRequest& r) { return r.timer.given && trimmedText(r.timer.text) == "2" ? 2 : 1; }

answers::BaudQuestion questionOf(const CliRequest& r, std::vector<std::int64_t> rates) {
  answers::BaudQuestion q;
  q.crystalMHz = r.crystal.given ? numberOf(r.crystal, {}) : 0.0;
  q.clocks = clocksOf(r);
  q.timer = timerOf(r);
  // -1 means no SMOD was asked, so baudSettings offers the better SMOD, or both when both are
  // usable.
  q.smod = r.smod.given ? (trimmedText(r.smod.text) == "1" ? 1 : 0) : -1;
  q.rates = std::move(rates);
  q.dialect = codeDialectOf(r);
  return q;
}

std::vector<BaudSetting> settingsFor(const CliRequest& r, std::int64_t hz, std::int64_t baud) {
  const int smod = r.smod.given ? (trimmedText(r.smod.text) == "1" ? 1 : 0) : -1;
  return baudSettings(hz, clocksOf(r), baud, timerOf(r), smod);
}

std::string errorText(double errorPercent) { return answers::baudErrorText(errorPercent); }

bool writeOneCrystal(const CliRequest& r, ResultWriter& writer, const std::vector<std::int64_t>& rates) {
  const answers::BaudQuestion q = questionOf(r, rates);
  if (writer.format() == OutputFormat::text) {
    const answers::BaudText text = answers::baudText(q, r.code.given);
    // && stops at the first failed write; the code block is written only when the answer has one.
    return writer.text(text.lines) && (text.code.empty() || writer.text("\n" + text.code + "\n")) && writer.flush();
  }
  // The CSV header row is written once, before any rate.
  if (writer.format() == OutputFormat::csv &&
      !writer.csvRow({"crystalMHz", "clocks", "baud", "timer", "smod", "reload", "reloadHex", "rate", "errorPercent",
                      "error", "usable"})) {
    return false;
  }
  for (const std::int64_t baud : rates) {
    for (const BaudSetting& s : answers::baudSettingsOf(q, baud)) {
      bool written = true;
      // Timer 2's RCAP2 is 16 bits and gets four hex digits; TH1 gets two.
      const std::string hex = hexText(s.reload, q.timer == 2 ? 4 : 2);
      if (writer.format() == OutputFormat::csv) {
        // The smod field stays empty for timer 2, as JSON writes null for it.
        written = writer.csvRow({exactNumber(q.crystalMHz), std::to_string(q.clocks), std::to_string(baud),
                                 std::to_string(q.timer), q.timer == 2 ? "" : std::to_string(s.smod),
                                 std::to_string(s.reload), hex, exactNumber(s.rate), exactNumber(s.errorPercent),
                                 errorText(s.errorPercent), s.usable ? "true" : "false"});
      } else {
        written = writer.jsonRecord([&](JsonRecord& record) {
          record.number("crystalMHz", q.crystalMHz)
              .integer("clocks", q.clocks)
              .integer("baud", baud)
              .integer("timer", q.timer);
          if (q.timer == 2) {
            record.null("smod");
          } else {
            record.integer("smod", s.smod);
          }
          record.integer("reload", s.reload)
              .text("reloadHex", hex)
              .number("rate", s.rate)
              .number("errorPercent", s.errorPercent)
              .text("error", errorText(s.errorPercent))
              .boolean("usable", s.usable);
          // checkBaud lets --code through only for one crystal and exactly one rate.
          if (r.code.given) record.text("code", answers::baudCodeOf(q, baud, s));
        });
      }
      if (!written) return false;
    }
  }
  return writer.flush();
}

// The crystals from start to end, the window's way, that give every rate
// within the error: one line each.
bool writeCrystalSearch(const CliRequest& r, ResultWriter& writer, const std::vector<std::int64_t>& rates) {
  const double start = numberOf(r.start, {}), end = numberOf(r.end, {});
  // A missing step defaults to 0.0001 MHz; a missing error defaults to the usable limit.
  const double step = r.step.given ? numberOf(r.step, {}) : 0.0001;
  const double allowed = r.error.given ? numberOf(r.error, {}) : kUsableBaudErrorPercent;
  if (writer.format() == OutputFormat::csv && !writer.csvRow({"crystalMHz", "baud", "timer", "smod", "reload",
                                                              "errorPercent", "error"})) {
    return false;
  }
  // Each crystal is the previous one plus the step, tested with the tolerance of isAtMost, so a
  // sum that drifts just above end still visits end. checkBaud has ensured that the step moves the
  // crystal and that the crystals number at most 1e8.
  for (double crystal = start; isAtMost(crystal, end); crystal = extended::sum(crystal, step)) {
    // Whole hertz, so 11.0592 MHz becomes 11059200.
    const std::int64_t hz = crystalHertz(crystal);
    std::vector<std::pair<std::int64_t, BaudSetting>> found;
    for (const std::int64_t baud : rates) {
      std::optional<BaudSetting> best;
      for (const BaudSetting& s : settingsFor(r, hz, baud)) {
        // Of the settings shown for one rate, the one with the smallest absolute error; a tie
        // keeps the first.
        if (!best || std::fabs(s.errorPercent) < std::fabs(best->errorPercent)) best = s;
      }
      // One rate with no setting, or with too large an error, ends this crystal early; the size
      // check below then skips the crystal.
      if (!best || std::fabs(best->errorPercent) > allowed) break;
      found.push_back({baud, *best});
    }
    if (found.size() != rates.size()) continue;
    bool written = true;
    switch (writer.format()) {
      case OutputFormat::text: {
        std::string line = "晶振频率:" + formatFixed(crystal, 4) + "MHz";
        for (const auto& [baud, s] : found) {
          line += "  波特率" + std::to_string(baud) + ":" +
                  (s.timer == 2 ? "RCAP2=" + hexText(s.reload, 4) : "TH1=" + hexText(s.reload, 2) + " SMOD=" +
                                                                      std::to_string(s.smod)) +
                  " 误差:" + errorText(s.errorPercent) + "%";
        }
        written = writer.text(line + "\n");
        break;
      }
      case OutputFormat::csv:
        for (const auto& [baud, s] : found) {
          // Once a row fails, written stays false and no further rows are written.
          written = written && writer.csvRow({exactNumber(crystal), std::to_string(baud), std::to_string(s.timer),
                                              s.timer == 2 ? "" : std::to_string(s.smod), std::to_string(s.reload),
                                              exactNumber(s.errorPercent), errorText(s.errorPercent)});
        }
        break;
      case OutputFormat::json:
        // Named copies: clang 14 cannot capture structured bindings in a lambda.
        for (const auto& entry : found) {
          const std::int64_t baud = entry.first;
          const BaudSetting& s = entry.second;
          written = written && writer.jsonRecord([&](JsonRecord& record) {
            record.number("crystalMHz", crystal)
                .integer("baud", baud)
                .integer("timer", s.timer)
                .integer("smod", s.smod)
                .integer("reload", s.reload)
                .number("errorPercent", s.errorPercent)
                .text("error", errorText(s.errorPercent));
          });
        }
        break;
    }
    if (!written) return false;
  }
  return writer.flush();
}

}  // namespace

std::string checkBaud(const CliRequest& r) {
  const bool search = r.start.given || r.end.given || r.step.given || r.error.given;
  // A single crystal and a search exclude each other: without a search a crystal is needed, and
  // with one, both ends are needed.
  if (search && r.crystal.given) return std::string(r.crystal.name) + " 和 " + r.start.name + " 不能一起用";
  if (!search && !r.crystal.given) return std::string("baud 需要 ") + r.crystal.name + " 或 " + r.start.name + " 和 " +
                                          r.end.name;
  if (search && (!r.start.given || !r.end.given)) return std::string("baud 需要 ") + r.start.name + " 和 " + r.end.name;
  if (auto p = quantityProblem(r.crystal, Quantity::crystal); !p.empty()) return p;
  if (auto p = quantityProblem(r.start, Quantity::crystal); !p.empty()) return p;
  if (auto p = quantityProblem(r.end, Quantity::crystal); !p.empty()) return p;
  if (auto p = quantityProblem(r.step, Quantity::step); !p.empty()) return p;
  if (auto p = quantityProblem(r.error, Quantity::error); !p.empty()) return p;
  if (search) {
    const double start = numberOf(r.start, {}), end = numberOf(r.end, {});
    const double step = r.step.given ? numberOf(r.step, {}) : 0.0001;
    // A step that cannot move start or end, such as 0 or one too small for the crystal, would
    // never end the loop.
    if (!(extended::sum(start, step) > start) || !(extended::sum(end, step) > end)) {
      return valueProblem(r.step, {}, "太小，加到晶振上不能改变它");
    }
    // Caps the crystals at 1e8; the 1e-7 margin lets equal ends, or ends within tolerance of each
    // other, pass.
    if (end - start > 1e-7 && (end - start) / step > 1e8) return valueProblem(r.step, {}, "太小：晶振超过一亿个");
    if (start - end > 1e-7) return valueProblem(r.end, {}, "小于 " + std::string(r.start.name) + " 的值");
  }
  if (!bausOf(r.baud)) return valueProblem(r.baud, {}, "不是用逗号分开的波特率（1 到 10000000 的整数）");
  if (r.timer.given && trimmedText(r.timer.text) != "1" && trimmedText(r.timer.text) != "2") {
    return valueProblem(r.timer, {}, "不是 1 或 2");
  }
  if (r.smod.given && trimmedText(r.smod.text) != "0" && trimmedText(r.smod.text) != "1") {
    return valueProblem(r.smod, {}, "不是 0 或 1");
  }
  // SMOD applies to timer 1 only, so asking it together with timer 2 is refused.
  if (r.smod.given && timerOf(r) == 2) return std::string(r.smod.name) + " 只用于定时器1";
  if (auto p = checkClocks(r.clocks); !p.empty()) return p;
  // Timer 2 has no 1-clock formula in serial_baud, so that combination is refused here.
  if (timerOf(r) == 2 && clocksOf(r) == 1) {
    return "定时器2 的波特率不用 --clocks 1：1T 内核的定时器2 各家不同，请查芯片手册";
  }
  if (r.code.given) {
    if (search) return std::string(r.code.name) + " 只用于一个晶振（--crystal）";
    // bausOf already succeeded above, so dereferencing its result here cannot meet an empty one.
    if (!r.baud.given || bausOf(r.baud)->size() != 1) return std::string(r.code.name) + " 要用 --baud 给出一个波特率";
  }
  return checkDialect(r.code);
}

bool writeBaudAnswer(const CliRequest& r, ResultWriter& writer) {
  // Relies on checkBaud having accepted the baud list; an unchecked request would dereference an
  // empty optional.
  const std::vector<std::int64_t> rates = *bausOf(r.baud);
  return r.crystal.given ? writeOneCrystal(r, writer, rates) : writeCrystalSearch(r, writer, rates);
}

}  // namespace quenzar::cli
