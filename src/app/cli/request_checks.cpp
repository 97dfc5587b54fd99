/*
 * Checks a parsed command line before anything runs and returns the first problem as a message, or
 * an empty string when there is none. checkRequest runs the checks of the command first, then
 * checkOutput settles the format and encoding into the OutputChoice. An option that was not given
 * takes, through textOf, the text of the main window control named for it, so defaults read the
 * same as in the window. Number texts go through gbkFromUtf8 before parseNumber reads them. The
 * file also holds the small text helpers the reports share.
 */
#include "app/cli/request_checks.h"

#include <cmath>
#include <initializer_list>
#include <optional>

#include "app/cli/gbk_convert.h"
#include "app/cli/interval_text.h"
#include "app/cli/number_text.h"
#include "app/control_names.h"
#include "app/main_window_layout.h"
#include "calc/timer_math.h"
#include "text/extended_precision.h"
#include "text/parse_number.h"

namespace quenzar::cli {
namespace {

// Matches exactly and case-sensitively; callers trim, and lower-case where needed, before asking.
bool isOneOf(std::string_view text, std::initializer_list<std::string_view> choices) {
  for (const std::string_view choice : choices) {
    if (text == choice) return true;
  }
  return false;
}

// A number option that was given must be a finite number.
std::string numberProblem(const OptionValue& option) {
  // An option not given is no problem here; readers fall back to the window's control text.
  if (!option.given) return {};
  if (!isNumberText(option.text)) return valueProblem(option, {}, "不是数");
  // Catches number texts whose value parseNumber cannot hold as a finite double.
  if (!std::isfinite(parseNumber(gbkFromUtf8(option.text)))) return valueProblem(option, {}, "超出了数的范围");
  return {};
}

// Options are checked in the order listed, and the first problem found is the one reported.
std::string firstNumberProblem(std::initializer_list<const OptionValue*> options) {
  for (const OptionValue* option : options) {
    if (std::string problem = numberProblem(*option); !problem.empty()) return problem;
  }
  return {};
}

std::string bothProblem(const OptionValue& a, const OptionValue& b) {
  return std::string(a.name) + " 和 " + b.name + " 不能一起用";
}

std::string checkSearch(const CliRequest& r) {
  // Every number is checked first, so the numberOf reads below only see valid texts.
  if (auto p = firstNumberProblem({&r.start, &r.end, &r.step, &r.upper, &r.lower, &r.centre, &r.error}); !p.empty()) {
    return p;
  }
  // A band can be given by its limits or by centre and error, never by a mix: any limit together
  // with any band option is refused.
  for (const OptionValue* limit : {&r.upper, &r.lower}) {
    for (const OptionValue* band : {&r.centre, &r.error}) {
      if (limit->given && band->given) return bothProblem(*limit, *band);
    }
  }
  const double start = numberOf(r.start, control::kStartCrystal);
  const double end = numberOf(r.end, control::kEndCrystal);
  const double step = numberOf(r.step, control::kStep);
  // The window's loop ends only when the crystal passes the end; a step that
  // cannot move it would never end. The spacing of doubles is widest at the
  // crystal of largest size, which is the start or the end.
  if (!(step > 0)) return valueProblem(r.step, control::kStep, "必须大于 0");
  // The check is made at both start and end, since the crystal of largest size loses the smallest
  // steps. A step far below a crystal's last significant digit adds nothing there and is refused.
  if (!(extended::sum(start, step) > start) || !(extended::sum(end, step) > end)) {
    return valueProblem(r.step, control::kStep, "太小，加到晶振上不能改变它");
  }
  // As the window sees it: more than its tolerance below the start.
  if (isBelow(end, start)) {
    return valueProblem(r.end, control::kEndCrystal, "") + "小于 " + r.start.name + " 的值 \"" +
           textOf(r.start, control::kStartCrystal) + "\"";
  }
  return {};
}

std::string checkMode(const OptionValue& mode) {
  // The trimmed text must be exactly one of these: " 1 " passes, "01" does not.
  if (mode.given && !isOneOf(trimmedText(mode.text), {"0", "1", "2"})) return valueProblem(mode, {}, "不是 0、1 或 2");
  return {};
}

// "P3.7" and "p1.0" pass; "P4.0", "P1.8" and "P1.10" do not.
bool isPin(std::string_view pin) {
  return pin.size() == 4 && (pin[0] == 'P' || pin[0] == 'p') && pin[1] >= '0' && pin[1] <= '3' && pin[2] == '.' &&
         pin[3] >= '0' && pin[3] <= '7';
}

std::string checkReload(const CliRequest& r) {
  // Checks the presence of options before their values, so a missing crystal or an output given
  // two ways is reported first.
  if (!r.crystal.given) return std::string("reload 需要 ") + r.crystal.name;
  if (r.output.given && r.interval.given) return bothProblem(r.output, r.interval);
  if (!r.output.given && !r.interval.given) {
    return std::string("reload 需要 ") + r.output.name + " 或 " + r.interval.name;
  }
  if (auto p = firstNumberProblem({&r.crystal, &r.output}); !p.empty()) return p;
  // Only options that were given are tested, since --interval may stand in for --output.
  for (const OptionValue* positive : {&r.crystal, &r.output}) {
    if (positive->given && !(numberOf(*positive, {}) > 0)) return valueProblem(*positive, {}, "必须大于 0");
  }
  if (r.interval.given) {
    // The interval text with its unit is read as microseconds, as the message's examples show:
    // "1ms" or "250us".
    const std::optional<double> interval = intervalMicroseconds(r.interval.text);
    if (!interval) return valueProblem(r.interval, {}, "不是带单位 us、ms 或 s 的时间（如 1ms、250us）");
    if (!std::isfinite(*interval)) return valueProblem(r.interval, {}, "超出了数的范围");
    if (!(*interval > 0)) return valueProblem(r.interval, {}, "必须大于 0");
  }
  if (auto p = checkMode(r.mode); !p.empty()) return p;
  if (r.clocks.given && !isOneOf(trimmedText(r.clocks.text), {"12", "6", "1"})) {
    return valueProblem(r.clocks, {}, "不是 12、6 或 1");
  }
  if (r.code.given && !isOneOf(lowerCaseText(trimmedText(r.code.text)), {"keil", "sdcc"})) {
    return valueProblem(r.code, {}, "不是 keil 或 sdcc");
  }
  // --pin only names the pin in the generated code, so it needs --code.
  if (r.pin.given && !r.code.given) return std::string(r.pin.name) + " 只和 " + r.code.name + " 一起用";
  if (r.pin.given && !isPin(trimmedText(r.pin.text))) return valueProblem(r.pin, {}, "不是 P0.0 到 P3.7 中的一个引脚");
  return {};
}

std::string checkOutput(const CliRequest& r, OutputChoice& choice) {
  // Lower-cased and trimmed, so " CSV " selects csv; no --format means text.
  const std::string format = lowerCaseText(trimmedText(r.format.text));
  if (!r.format.given || format == "text") {
    choice.format = OutputFormat::text;
  } else if (format == "csv") {
    choice.format = OutputFormat::csv;
  } else if (format == "json") {
    choice.format = OutputFormat::json;
  } else {
    return valueProblem(r.format, {}, "不是 text、csv 或 json");
  }
  const std::string encoding = lowerCaseText(trimmedText(r.encoding.text));
  // No --encoding leaves the choice to the terminal.
  if (!r.encoding.given) {
    choice.encoding = OutputEncoding::terminal;
  } else if (encoding == "gbk") {
    choice.encoding = OutputEncoding::gbk;
  } else if (encoding == "utf-8" || encoding == "utf8") {
    choice.encoding = OutputEncoding::utf8;
  } else {
    return valueProblem(r.encoding, {}, "不是 gbk 或 utf-8");
  }
  // JSON output is always UTF-8, so GBK is refused outright instead of being silently dropped.
  if (choice.format == OutputFormat::json && choice.encoding == OutputEncoding::gbk) {
    return "--format json 只用 UTF-8，不能和 --encoding gbk 一起用";
  }
  // CSV rows have no column for code.
  if (choice.format == OutputFormat::csv && r.code.given) return "--code 不能和 --format csv 一起用";
  // A given but empty file name is refused here, before any file is opened.
  if (r.outputFile.given && r.outputFile.text.empty()) return valueProblem(r.outputFile, {}, "不是文件名");
  return {};
}

}  // namespace

// Only ASCII letters change; UTF-8 bytes of other characters are all 0x80 or above and stay as
// they are.
std::string lowerCaseText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Only spaces are trimmed; tabs and other white space stay.
std::string trimmedText(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::string textOf(const OptionValue& option, std::string_view control) {
  // A given option keeps its own text, even an empty one; with no control named, an option not
  // given yields its own text as well.
  if (option.given || control.empty()) return option.text;
  for (const ControlLayout& c : mainWindowLayout().controls) {
    if (c.name == control) return std::string(c.text);
  }
  // A control name not found in the layout yields an empty text.
  return {};
}

double numberOf(const OptionValue& option, std::string_view control) {
  return parseNumber(gbkFromUtf8(textOf(option, control)));
}

// The message reads: option name, its text in quotes, then the problem; a default's text is shown
// when the option was not given.
std::string valueProblem(const OptionValue& option, std::string_view control, std::string_view problem) {
  return std::string(option.name) + " 的值 \"" + textOf(option, control) + "\" " + std::string(problem);
}

// table checks only its crystal and mode, band only its centre and error; a problem in them is
// reported before any output choice is looked at.
std::string checkRequest(const CliRequest& request, OutputChoice& choice) {
  std::string problem;
  switch (request.command) {
    case Command::search: problem = checkSearch(request); break;
    case Command::table:
      problem = firstNumberProblem({&request.crystal});
      if (problem.empty()) problem = checkMode(request.mode);
      break;
    case Command::band: problem = firstNumberProblem({&request.centre, &request.error}); break;
    case Command::reload: problem = checkReload(request); break;
  }
  if (!problem.empty()) return problem;
  return checkOutput(request, choice);
}

}  // namespace quenzar::cli
