/*
 * Builds the baud-rate answer texts. baudText writes a head line for the crystal and timer, then
 * handles each requested rate. For each rate it prints one line per setting that baudSettings
 * returns, or, when there is none, a line giving the highest rate the timer can reach. When
 * exactly one rate was asked, it may also add firmware code for the first setting.
 */
#include "answers/baud_answer.h"

#include "answers/field_text.h"
#include "calc/crystal_hertz.h"
#include "firmware/baud_code.h"
#include "text/format_number.h"

namespace quenzar::answers {
namespace {

std::string verdictOf(const BaudSetting& s) {
  return s.usable ? "可用" : "不可用（误差超过 ±" + formatFixed(kUsableBaudErrorPercent, 1) + "%）";
}

std::string reloadText(const BaudSetting& s) {
  // Timer 2 shows its reload as four hex digits; any other timer shows SMOD and a two-digit TH1.
  if (s.timer == 2) return "RCAP2:" + std::to_string(s.reload) + "(" + hexText(s.reload, 4) + ")";
  return "SMOD:" + std::to_string(s.smod) + "  TH1:" + std::to_string(s.reload) + "(" + hexText(s.reload, 2) + ")";
}

}  // namespace

std::vector<BaudSetting> baudSettingsOf(const BaudQuestion& q, std::int64_t baud) {
  return baudSettings(crystalHertz(q.crystalMHz), q.clocks, baud, q.timer, q.smod);
}

std::string baudErrorText(double errorPercent) { return signedPercentText(errorPercent, 2, errorPercent == 0); }

std::string baudHeadLine(const BaudQuestion& q) {
  return "晶振频率:" + formatFixed(q.crystalMHz, 4) + "MHz  每个机器周期" + std::to_string(q.clocks) + "个时钟  " +
         (q.timer == 2 ? "定时器2（波特率发生器）" : "定时器1（8位自动重装）") + "\n";
}

std::string baudSettingLine(std::int64_t baud, const BaudSetting& s) {
  return "波特率:" + std::to_string(baud) + "  " + reloadText(s) + "  实际波特率:" + formatFixed(s.rate, 2) +
         "  误差:" + baudErrorText(s.errorPercent) + "%  " + verdictOf(s) + "\n";
}

// The highest rate a timer reaches at a crystal: its shortest count.
std::string baudUnreachedLine(const BaudQuestion& q, std::int64_t baud) {
  const std::int64_t hz = crystalHertz(q.crystalMHz);
  // Worked example for timer 1 with 12 clocks and hz 11059200: 22118400 / 384 = 57600.
  const double highest = q.timer == 2 ? static_cast<double>(hz) / (q.clocks == 12 ? 32.0 : 16.0)
                                      : static_cast<double>(hz * 2) / (32.0 * q.clocks);
  return "波特率:" + std::to_string(baud) + "  达不到：这个晶振最高 " + formatFixed(highest, 2) + "\n";
}

std::string baudCodeOf(const BaudQuestion& q, std::int64_t baud, const BaudSetting& s) {
  return firmware::baudCode({q.dialect, q.timer, s.smod, s.reload, baud, formatFixed(q.crystalMHz, 4),
                             formatFixed(s.rate, 2), baudErrorText(s.errorPercent), verdictOf(s), q.clocks});
}

BaudText baudText(const BaudQuestion& q, bool withCode) {
  BaudText text{baudHeadLine(q), {}};
  for (const std::int64_t baud : q.rates) {
    const std::vector<BaudSetting> settings = baudSettingsOf(q, baud);
    // An empty list means no reload reaches this rate, so the unreached line replaces the setting
    // lines.
    if (settings.empty()) text.lines += baudUnreachedLine(q, baud);
    for (const BaudSetting& s : settings) text.lines += baudSettingLine(baud, s);
    // Code is kept only for a single requested rate, and always from the first setting found.
    if (withCode && q.rates.size() == 1 && !settings.empty()) text.code = baudCodeOf(q, baud, settings.front());
  }
  return text;
}

}  // namespace quenzar::answers
