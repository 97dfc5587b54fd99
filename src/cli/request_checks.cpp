/*
 * Refuses bad requests before any work starts. checkRequest runs the check for the request's
 * command and, only when that passes, reads the output options into an OutputChoice. Each check
 * returns its first problem as a one-line message built by valueProblem or bothProblem, or an
 * empty string, so the order of its steps decides which problem is named. Values are read as the
 * window would read them: the typed text where an option was given and the initial text of the
 * window's box where not, converted to GBK and parsed by parseNumber.
 */
#include "cli/request_checks.h"

#include <cmath>
#include <initializer_list>

#include "arithmetic/extended_precision.h"
#include "calc/timer_math.h"
#include "cli/baud_report.h"
#include "cli/gbk_text.h"
#include "cli/quantity_rules.h"
#include "cli/timer2_report.h"
#include "seam/control_names.h"
#include "text/parse_number.h"
#include "unicode/utf8.h"
#include "window/main_window_layout.h"

namespace quenzar::cli {
namespace {

// Exact comparison; callers trim first and, where case does not count, lower-case first.
bool isOneOf(std::string_view text, std::initializer_list<std::string_view> choices) {
  for (const std::string_view choice : choices) {
    if (text == choice) return true;
  }
  return false;
}

// An option paired with the kind of number it must hold.
struct Checked {
  const OptionValue* option;
  Quantity quantity;
};

// Checks in list order and returns the first problem, so the list's order is the order in which
// problems are reported.
std::string firstNumberProblem(std::initializer_list<Checked> options) {
  for (const Checked& checked : options) {
    if (std::string problem = quantityProblem(*checked.option, checked.quantity); !problem.empty()) return problem;
  }
  return {};
}

std::string bothProblem(const OptionValue& a, const OptionValue& b) {
  return std::string(a.name) + " 和 " + b.name + " 不能一起用";
}

// Checks the number texts first, then conflicting band options, then the step and the range. The
// last two use values that fall back to the window's initial box texts when not given.
std::string checkSearch(const CliRequest& r) {
  if (auto p = firstNumberProblem({{&r.start, Quantity::crystal},
                                    {&r.end, Quantity::crystal},
                                    {&r.step, Quantity::step},
                                    {&r.upper, Quantity::limit},
                                    {&r.lower, Quantity::limit},
                                    {&r.centre, Quantity::centre},
                                    {&r.error, Quantity::error}});
      !p.empty()) {
    return p;
  }
  // Each limit is checked against each band option, four pairs in all; the first pair with both
  // options given is named.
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
  if (!(extended::sum(start, step) > start) || !(extended::sum(end, step) > end)) {
    return valueProblem(r.step, control::kStep, "太小，加到晶振上不能改变它");
  }
  // As the window sees it: more than its tolerance below the start.
  if (isBelow(end, start)) {
    // valueProblem with an empty problem leaves the name, the value and a trailing space, and the
    // comparison with the start's text is appended to that.
    return valueProblem(r.end, control::kEndCrystal, "") + "小于 " + r.start.name + " 的值 \"" +
           textOf(r.start, control::kStartCrystal) + "\"";
  }
  return {};
}

// Only the trimmed text counts: " 1 " passes, while "01" and "1.0" do not.
std::string checkMode(const OptionValue& mode) {
  if (mode.given && !isOneOf(trimmedText(mode.text), {"0", "1", "2"})) return valueProblem(mode, {}, "不是 0、1 或 2");
  return {};
}

bool isPin(std::string_view pin) {
  return pin.size() == 4 && (pin[0] == 'P' || pin[0] == 'p') && pin[1] >= '0' && pin[1] <= '3' && pin[2] == '.' &&
         pin[3] >= '0' && pin[3] <= '7';
}

// Presence comes before values: --crystal must be given, and exactly one of --output and
// --interval. The mode, clocks and dialect checks each pass an option that was not given.
std::string checkReload(const CliRequest& r) {
  if (!r.crystal.given) return std::string("reload 需要 ") + r.crystal.name;
  if (r.output.given && r.interval.given) return bothProblem(r.output, r.interval);
  if (!r.output.given && !r.interval.given) {
    return std::string("reload 需要 ") + r.output.name + " 或 " + r.interval.name;
  }
  if (auto p = firstNumberProblem({{&r.crystal, Quantity::crystal}, {&r.output, Quantity::output}}); !p.empty()) {
    return p;
  }
  if (auto p = intervalProblem(r.interval); !p.empty()) return p;
  if (auto p = checkMode(r.mode); !p.empty()) return p;
  if (auto p = checkClocks(r.clocks); !p.empty()) return p;
  if (auto p = checkDialect(r.code); !p.empty()) return p;
  // A pin without --code is refused before its form is checked.
  if (r.pin.given && !r.code.given) return std::string(r.pin.name) + " 只和 " + r.code.name + " 一起用";
  if (r.pin.given && !isPin(trimmedText(r.pin.text))) return valueProblem(r.pin, {}, "不是 P0.0 到 P3.7 中的一个引脚");
  return {};
}

// Fills choice step by step, so when it returns a problem, choice may be partly filled. Format and
// encoding words are trimmed and their case does not count. An absent --format means text, and an
// absent --encoding means the terminal's encoding.
std::string checkOutput(const CliRequest& r, OutputChoice& choice) {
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
  if (!r.encoding.given) {
    choice.encoding = OutputEncoding::terminal;
  } else if (encoding == "gbk") {
    choice.encoding = OutputEncoding::gbk;
  } else if (encoding == "utf-8" || encoding == "utf8") {
    choice.encoding = OutputEncoding::utf8;
  } else {
    return valueProblem(r.encoding, {}, "不是 gbk 或 utf-8");
  }
  // JSON is written in UTF-8 only, so GBK with JSON is refused rather than silently dropped by the
  // writer.
  if (choice.format == OutputFormat::json && choice.encoding == OutputEncoding::gbk) {
    return "--format json 只用 UTF-8，不能和 --encoding gbk 一起用";
  }
  if (choice.format == OutputFormat::csv && r.code.given) return "--code 不能和 --format csv 一起用";
  if (r.outputFile.given && r.outputFile.text.empty()) return valueProblem(r.outputFile, {}, "不是文件名");
  return {};
}

}  // namespace

// Changes ASCII letters only; every other byte, including those of multibyte UTF-8 characters, is
// left as it is.
std::string lowerCaseText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Only spaces are removed; tabs and other white space stay.
std::string trimmedText(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// Given text is returned untrimmed. For an option not given, returns the initial text of the named
// control in the main window's layout. An empty control name returns the option's own text, and a
// name not found in the layout returns an empty string.
std::string textOf(const OptionValue& option, std::string_view control) {
  if (option.given || control.empty()) return option.text;
  for (const ControlLayout& c : mainWindowLayout().controls) {
    if (c.name == control) return std::string(c.text);
  }
  return {};
}

// The UTF-8 text is converted to GBK before parseNumber reads it.
double numberOf(const OptionValue& option, std::string_view control) {
  return parseNumber(gbkFromUtf8(textOf(option, control)));
}

// Counts characters by their first bytes, skipping UTF-8 continuation bytes, and cuts at the first
// byte of the 41st character. A 45-character value shows its first 40 characters and then "…（共 45
// 个字符）"; a value of 40 or fewer characters comes back whole.
std::string echoOf(std::string_view utf8) {
  constexpr std::size_t kShownCharacters = 40;
  std::size_t characters = 0, cut = utf8.size();
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8::isContinuation(static_cast<unsigned char>(utf8[i]))) continue;  // inside a character
    // cut is set at most once: when the count already stands at 40 as this character begins.
    if (characters++ == kShownCharacters) cut = i;
  }
  if (cut == utf8.size()) return std::string(utf8);
  return std::string(utf8.substr(0, cut)) + "…（共 " + std::to_string(characters) + " 个字符）";
}

// Echoes the value the window would use, so an option not given shows the box's initial text.
std::string valueProblem(const OptionValue& option, std::string_view control, std::string_view problem) {
  return std::string(option.name) + " 的值 \"" + echoOf(textOf(option, control)) + "\" " + std::string(problem);
}

std::string checkClocks(const OptionValue& clocks) {
  if (clocks.given && !isOneOf(trimmedText(clocks.text), {"12", "6", "1"})) {
    return valueProblem(clocks, {}, "不是 12、6 或 1");
  }
  return {};
}

std::string checkDialect(const OptionValue& code) {
  if (code.given && !isOneOf(lowerCaseText(trimmedText(code.text)), {"keil", "sdcc"})) {
    return valueProblem(code, {}, "不是 keil 或 sdcc");
  }
  return {};
}

// Parses the text that checkClocks accepted; 12 when --clocks is absent.
int clocksOf(const CliRequest& request) {
  return request.clocks.given ? static_cast<int>(numberOf(request.clocks, {})) : 12;
}

// Any text other than sdcc, including an absent --code, means Keil.
firmware::CodeDialect codeDialectOf(const CliRequest& request) {
  return lowerCaseText(trimmedText(request.code.text)) == "sdcc" ? firmware::CodeDialect::sdcc
                                                                  : firmware::CodeDialect::keil;
}

// Checks that --crystal and --time are present, then their values, then --clocks and --code.
std::string checkDelay(const CliRequest& r) {
  if (!r.crystal.given) return std::string("delay 需要 ") + r.crystal.name;
  if (!r.time.given) return std::string("delay 需要 ") + r.time.name;
  if (auto p = firstNumberProblem({{&r.crystal, Quantity::crystal}}); !p.empty()) return p;
  if (auto p = timeProblem(r.time); !p.empty()) return p;
  if (auto p = checkClocks(r.clocks); !p.empty()) return p;
  return checkDialect(r.code);
}

// The command's own problem wins over any output-option problem. Table checks --crystal's text and
// its mode; band checks only --centre and --error.
std::string checkRequest(const CliRequest& request, OutputChoice& choice) {
  std::string problem;
  switch (request.command) {
    case Command::search: problem = checkSearch(request); break;
    case Command::table:
      problem = firstNumberProblem({{&request.crystal, Quantity::crystal}});
      if (problem.empty()) problem = checkMode(request.mode);
      break;
    case Command::band:
      problem = firstNumberProblem({{&request.centre, Quantity::centre}, {&request.error, Quantity::error}});
      break;
    case Command::reload: problem = checkReload(request); break;
    case Command::delay: problem = checkDelay(request); break;
    case Command::baud: problem = checkBaud(request); break;
    case Command::timer2: problem = checkTimer2(request); break;
  }
  // choice is filled only after the command's check has passed.
  if (!problem.empty()) return problem;
  return checkOutput(request, choice);
}

}  // namespace quenzar::cli
