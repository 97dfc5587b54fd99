#include "cli/window_runs.h"

#include <cmath>
#include <cstdint>

#include "calc/count_modes.h"
#include "calc/timer_math.h"
#include "calc/working_variables.h"
#include "cli/cli_controls.h"
#include "cli/gbk_text.h"
#include "cli/progress_bar.h"
#include "cli/request_checks.h"
#include "cli/result_records.h"
#include "cli/result_writer.h"
#include "results/run_results.h"
#include "seam/control_names.h"
#include "text/parse_number.h"

namespace quenzar::cli {
namespace {

void type(CliControls& controls, std::string_view control, const OptionValue& option) {
  if (option.given) controls.setText(control, gbkFromUtf8(option.text));
}

const CountMode& tableMode(const CliRequest& request) {
  const int number = request.mode.given ? static_cast<int>(parseNumber(request.mode.text)) : 0;
  return kCountModes[number];
}

std::uint64_t linesOf(const CountMode& mode) {
  return static_cast<std::uint64_t>(mode.modulus - 1) / static_cast<std::uint64_t>(mode.tableStep) + 1;
}

// How many crystals a search visits, as near as the sum of steps lets one
// say before the run: for the progress line only.
std::uint64_t crystalsOf(const CliRequest& request) {
  const double start = numberOf(request.start, control::kStartCrystal);
  const double end = numberOf(request.end, control::kEndCrystal);
  const double step = numberOf(request.step, control::kStep);
  const double count = std::floor((end - start) / step + 1e-9) + 1;
  return count >= 1 && count < 1.8e19 ? static_cast<std::uint64_t>(count) : 1;
}

// Result lines as they come from the handlers, in the chosen format. The
// numbers of a record are the working variables the line was just made
// from (a handler appends each line right after computing it), so the
// records hold the doubles themselves as well as the texts shown.
class LineRecords : public RunObserver {
 public:
  LineRecords(ResultWriter& writer, ProgressBar& progress, bool search)
      : writer_(writer), progress_(progress), search_(search) {}

  bool resultLine(std::string_view gbkLine) override {
    if (!write(gbkLine)) {
      refused_ = true;
      return false;
    }
    ++lines_;
    progress_.update(search_ ? crystals_ : lines_, lines_);
    return true;
  }

  // A search sets the title once per crystal, before its timer values.
  void title(std::string_view) override {
    if (!search_) return;
    ++crystals_;
    progress_.update(crystals_ - 1, lines_);
  }

  bool refused() const { return refused_; }

 private:
  bool write(std::string_view gbkLine) {
    switch (writer_.format()) {
      case OutputFormat::text:
        return writer_.textLine(gbkLine);
      case OutputFormat::csv:
      case OutputFormat::json:
        return records_.write(writer_, gbkLine, crystalMHz, outputKHz);
    }
    return false;
  }

  ResultWriter& writer_;
  ProgressBar& progress_;
  bool search_;
  std::uint64_t lines_ = 0, crystals_ = 0;
  bool refused_ = false;
  ResultRecords records_;
};

bool writeHeader(ResultWriter& writer, std::initializer_list<std::string_view> columns) {
  return writer.format() != OutputFormat::csv || writer.csvRow(columns);
}

bool writeBand(CliControls& controls, ResultWriter& writer) {
  const std::string upper = controls.text(control::kUpper);
  const std::string lower = controls.text(control::kLower);
  switch (writer.format()) {
    case OutputFormat::text:
      return writer.textLine(controls.text(control::kUpperLabel) + upper + "\r\n") &&
             writer.textLine(controls.text(control::kLowerLabel) + lower + "\r\n");
    case OutputFormat::csv:
      return writer.csvRow({"upperKHz", "lowerKHz", "upper", "lower"}) &&
             writer.csvRow({exactNumber(parseNumber(upper)), exactNumber(parseNumber(lower)), upper, lower});
    case OutputFormat::json:
      return writer.jsonRecord([&](JsonRecord& record) {
        record.number("upperKHz", parseNumber(upper))
            .number("lowerKHz", parseNumber(lower))
            .text("upper", upper)
            .text("lower", lower);
      });
  }
  return false;
}

}  // namespace

std::string typeWindowInputs(const CliRequest& r, CliControls& controls) {
  switch (r.command) {
    case Command::search:
      type(controls, control::kStartCrystal, r.start);
      type(controls, control::kEndCrystal, r.end);
      type(controls, control::kStep, r.step);
      type(controls, control::kUpper, r.upper);
      type(controls, control::kLower, r.lower);
      type(controls, control::kCentre, r.centre);
      type(controls, control::kError, r.error);
      break;
    case Command::band:
      type(controls, control::kCentre, r.centre);
      type(controls, control::kError, r.error);
      // The question is the band of centre and error: with neither given,
      // as if the centre had been typed again.
      if (!r.centre.given && !r.error.given) controls.setText(control::kCentre, controls.text(control::kCentre));
      break;
    case Command::table:
      type(controls, control::kFixedCrystal, r.crystal);
      controls.checkRadio(control::kModeButtons[tableMode(r).number]);
      break;
    case Command::reload:
    case Command::baud:
    case Command::timer2:
    case Command::delay:
      break;
  }
  if (r.command != Command::search) return {};
  // An upper limit below the lower one (beyond the band test's tolerance)
  // lets no output through: the search would end with nothing.
  const std::string upper = controls.text(control::kUpper);
  const std::string lower = controls.text(control::kLower);
  if (!(parseNumber(upper) - parseNumber(lower) < -2 * compareTolerance)) return {};
  if (r.centre.given || r.error.given) {
    return "--centre 和 --error 给出的上限 " + upper + " 小于下限 " + lower;
  }
  return valueProblem(r.upper, control::kUpper, "") + "小于 " + r.lower.name + " 的值 \"" +
         textOf(r.lower, control::kLower) + "\"";
}

RunEnd runWindowCommand(const CliRequest& request, CliControls& controls, ResultWriter& writer, bool progressShown) {
  if (request.command == Command::band) {
    if (!writeBand(controls, writer)) return RunEnd::outputFailed;
  } else {
    const bool search = request.command == Command::search;
    const std::uint64_t total = search ? crystalsOf(request) : linesOf(tableMode(request));
    ProgressBar progress(progressShown, total, search ? "晶振" : "行");
    LineRecords records(writer, progress, search);
    if (!writeHeader(writer, {"crystalMHz", "timerValue", "outputKHz", "crystal", "output"})) {
      return RunEnd::outputFailed;
    }
    controls.observe(&records);
    controls.click(search ? control::kSearchStart : control::kTableStart);
    controls.observe(nullptr);
    progress.finish();
    // A line the output refused stopped the run as a full box would; so did
    // a line whose memory could not be had.
    if (resultsFull()) return records.refused() ? RunEnd::outputFailed : RunEnd::outOfMemory;
  }
  return writer.flush() ? RunEnd::done : RunEnd::outputFailed;
}

}  // namespace quenzar::cli
