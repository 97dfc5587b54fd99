#pragma once
// The reload question: for each count mode asked, the timer values whose
// outputs lie nearest below and above a wanted output, the software divider
// where one count cannot reach it, and the C code for the best of them.
// The lines are the program's own texts (UTF-8, each ending in "\n"), the
// same whoever shows them: quenzar-cli's text output and the tool window.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/count_modes.h"
#include "calc/reload_value.h"
#include "firmware/interrupt_routine.h"
#include "firmware/timer_code.h"

namespace quenzar::answers {

// The question as asked: the wanted output, given as such or as the
// interval between overflows (half the output's period).
struct ReloadQuestion {
  double crystalMHz = 0;
  double wantedKHz = 0;  // 500 / intervalUs where an interval was asked
  int clocks = 12;       // oscillator clocks per machine cycle: 12, 6 or 1
  std::optional<double> intervalUs;
  std::optional<int> mode;  // the window's mode number; every mode when empty
  firmware::CodeDialect dialect = firmware::CodeDialect::keil;
  std::string pin = "P1.0";
};

enum class ReloadSide { exact, below, above, divided };
inline constexpr const char* kReloadSideNames[] = {"exact", "below", "above", "divided"};

struct ReloadRecord {
  const CountMode* mode;
  ReloadSide side;
  ReloadChoice choice;
  std::uint32_t divide = 1;
  double interruptLoadPercent = 0;
  bool exact = side == ReloadSide::exact;  // within the band test's tolerance of the wanted output
  // Every output of the count lies on this record's side of the wanted one:
  // no value of the mode reaches it.
  bool beyondReach = false;

  std::int64_t count() const { return static_cast<std::int64_t>(mode->modulus) - choice.timerValue; }
  std::int64_t cyclesPerFlip() const { return count() * divide; }
  firmware::Routine routine() const { return firmware::routineFor(*mode, divide); }
  bool keepsItsPeriod() const { return count() >= firmware::shortestCount(routine()); }
};

// One asked mode's records and the index of the one nearest the wanted output.
struct ReloadModeAnswer {
  const CountMode* mode;
  std::vector<ReloadRecord> records;
  std::size_t nearest = 0;
};

std::vector<ReloadModeAnswer> reloadAnswers(const ReloadQuestion& question);

// The record whose code is given: the best of the nearest records whose
// code keeps its period (smallest error as shown, then fewest overflows per
// flip, then the earlier mode); nullptr when none does.
const ReloadRecord* reloadCodeRecord(const std::vector<ReloadModeAnswer>& answers);

// Why no code can be given: for each mode asked, its nearest count is
// shorter than its interrupt routine keeps (with what to use instead).
// Empty when some mode's code can be given; the modes that cannot are then
// named in notice.
std::string reloadCodeProblem(const ReloadQuestion& question, std::string& notice);

// "晶振频率:12.0000MHz  每个机器周期12个时钟  想要的输出频率:0.5000KHz"
std::string reloadHeadLine(const ReloadQuestion& question);
// "方式0 8位自动重装  定时器值:253(0xFD)  输出频率:153.6000KHz  误差:+0.0000%"
std::string reloadRecordLine(const ReloadRecord& record);
// Under a record beyond its mode's reach: what reaches the output instead.
std::string reloadReachLine(const ReloadRecord& record, const ReloadQuestion& question,
                            const std::vector<ReloadRecord>& records);
// Which mode's code follows and how to get the others', when more than one
// mode was asked.
std::string reloadCodeChoiceLine(const std::vector<ReloadModeAnswer>& answers, const ReloadRecord& chosen);
std::string reloadCode(const ReloadQuestion& question, const ReloadRecord& record);

// The error as the lines show it: 4 decimals with its sign; an exact hit
// without one.
std::string reloadErrorText(const ReloadRecord& record);
// "0xFD" for the 8-bit count, "0xFC18" for the others.
std::string reloadHexText(const CountMode& mode, std::int32_t value);

// The whole answer in text: the head line, each record's line with the
// line on its reach, and when code is asked the line on the chosen mode;
// code holds the code, or nothing with problem saying why.
struct ReloadText {
  std::string lines;
  std::string code;
  std::string problem;  // no code at all can be given
  std::string notice;   // some asked modes get no code
};
ReloadText reloadText(const ReloadQuestion& question, bool withCode);

}  // namespace quenzar::answers
