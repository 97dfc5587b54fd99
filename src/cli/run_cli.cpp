/*
 * Runs one command line from start to end. The arguments are parsed and checked, and the window's
 * startup and inputs are prepared. Notices and refusals go to the error stream, and only then is
 * the output opened and the command's answer written through one ResultWriter. Every path returns
 * one of three exit codes, and an output that ends badly is abandoned rather than finished.
 */
#include "cli/run_cli.h"

#include <exception>
#include <memory>
#include <new>

#include "cli/band_rounding.h"
#include "cli/baud_report.h"
#include "cli/cli_controls.h"
#include "cli/cli_desktop.h"
#include "cli/command_line.h"
#include "cli/delay_report.h"
#include "cli/interruption.h"
#include "cli/output_target.h"
#include "cli/reload_report.h"
#include "cli/request_checks.h"
#include "cli/result_writer.h"
#include "cli/terminal.h"
#include "cli/timer2_report.h"
#include "cli/window_runs.h"
#include "window/main_window_layout.h"
#include "window/startup.h"

namespace quenzar::cli {
namespace {

// Exit codes: 0 when the answer was written whole, 1 when it could not be, 2 when the command line
// was refused.
constexpr int kDone = 0;
constexpr int kNotWritten = 1;
constexpr int kWrongCommandLine = 2;

// Returns the code it is given, so a caller can end with return report(...); with kDone it only
// prints a notice.
int report(int exitCode, std::string_view message) {
  writeMessage(Stream::error, "quenzar-cli: " + std::string(message) + "\n");
  return exitCode;
}

// GBK when asked, or when not asked and the terminal's locale is GBK; a
// Windows console takes characters, which the writer then gives as UTF-8.
bool writesGbk(const CliRequest& request, const OutputChoice& choice) {
  // An explicit GBK encoding does not apply to a console when no output file is given.
  if (!request.outputFile.given && outputIsConsole()) return false;
  if (choice.encoding == OutputEncoding::terminal) return terminalIsGbk();
  return choice.encoding == OutputEncoding::gbk;
}

int run(const std::vector<std::string>& given) {
  readTerminalSettings();
  std::vector<std::string> args;
  // Each argument goes through argumentText before parsing.
  for (const std::string& arg : given) args.push_back(argumentText(arg));
  CliRequest request;
  const ParseOutcome parsed = parseCommandLine(args, request);
  switch (parsed.kind) {
    case ParseOutcome::Kind::help:
    case ParseOutcome::Kind::version:
      writeMessage(Stream::output, parsed.text);
      return kDone;
    case ParseOutcome::Kind::error:
      return report(kWrongCommandLine, parsed.text);
    case ParseOutcome::Kind::run:
      break;
  }
  OutputChoice choice;
  // Every refusal of the request comes before the output is opened.
  if (const std::string problem = checkRequest(request, choice); !problem.empty()) {
    return report(kWrongCommandLine, problem);
  }
  if (const std::string_view fatal = prepareStartup(&mainWindowLayout()); !fatal.empty()) {
    return report(kNotWritten, fatal);
  }
  CliDesktop desktop;
  CliControls controls(mainWindowLayout());
  // Typing the options into the window's controls can still refuse a value, and that refusal also
  // exits with 2.
  if (const std::string problem = typeWindowInputs(request, controls); !problem.empty()) {
    return report(kWrongCommandLine, problem);
  }
  const bool bandTyped = request.command == Command::band ||
                         (request.command == Command::search && (request.centre.given || request.error.given));
  if (bandTyped) {
    // A notice, not a refusal: the run goes on.
    if (const std::string notice = bandRoundingNotice(controls); !notice.empty()) report(kDone, "注意：" + notice);
  }

  // Code that could not keep its period is not given: said before anything is written.
  if (request.command == Command::reload) {
    std::string notice;
    if (const std::string problem = reloadCodeProblem(request, notice); !problem.empty()) {
      return report(kWrongCommandLine, problem);
    }
    // The notice names the modes whose code is left out, and the answer is still written.
    if (!notice.empty()) report(kDone, "注意：" + notice);
  }
  if (request.command == Command::delay) {
    if (const std::string problem = delayProblem(request); !problem.empty()) return report(kWrongCommandLine, problem);
  }

  // Interrupt handling is installed before the output is opened.
  installInterruptHandling();
  std::string failure;
  const std::unique_ptr<OutputTarget> target = request.outputFile.given
                                                   ? openOutputFile(request.outputFile.text, failure)
                                                   : openStandardOutput();
  if (target == nullptr) return report(kNotWritten, failure);
  // The window's bytes, CR LF included, where asked for them; a GBK
  // terminal's output keeps the system's line ends.
  ResultWriter writer(*target, choice.format, writesGbk(request, choice),
                      choice.encoding == OutputEncoding::gbk);
  // The lines themselves show how far a run is when they go to the same
  // terminal; a bar between them would only be in the way.
  const bool progress = errorIsTerminal() && (request.outputFile.given || !outputIsTerminal());

  RunEnd end = RunEnd::done;
  if (request.command == Command::timer2) {
    if (!writeTimer2Answer(request, writer)) end = RunEnd::outputFailed;
  } else if (request.command == Command::baud) {
    if (!writeBaudAnswer(request, writer)) end = RunEnd::outputFailed;
  } else if (request.command == Command::delay) {
    if (!writeDelayAnswer(request, writer)) end = RunEnd::outputFailed;
  } else if (request.command == Command::reload) {
    if (!writeReloadAnswer(request, writer)) end = RunEnd::outputFailed;
  } else {
    // The remaining commands, search, table and band, run the window's calculation on the typed
    // controls.
    end = runWindowCommand(request, controls, writer, progress);
  }
  // A run that did not end done is never finished: its output is abandoned, and the report gives
  // the reason.
  if (end == RunEnd::done && target->finish()) return kDone;
  target->abandon();
  // Running out of memory during the run gives the same message as a bad_alloc caught in runCli.
  if (end == RunEnd::outOfMemory) return report(kNotWritten, "内存不够，计算停止了；没有写出完整的结果");
  return report(kNotWritten, target->failure());
}

}  // namespace

// Any exception that escapes run becomes exit code 1 with a message on the error stream.
int runCli(const std::vector<std::string>& args) {
  try {
    return run(args);
  } catch (const std::bad_alloc&) {
    return report(kNotWritten, "内存不够，计算停止了；没有写出完整的结果");
  } catch (const std::exception& e) {
    return report(kNotWritten, std::string("内部错误：") + e.what());
  }
}

}  // namespace quenzar::cli
