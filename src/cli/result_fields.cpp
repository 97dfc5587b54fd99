#include "cli/result_fields.h"

namespace quenzar::cli {
namespace {

// The labels of a result line as calc/result_line.cpp writes them, GBK.
constexpr std::string_view kCrystalLabel = "\xbe\xa7\xd5\xf1\xc6\xb5\xc2\xca\x3a";  // "晶振频率:"
constexpr std::string_view kTimerLabel = "MHz  \xb6\xa8\xca\xb1\xc6\xf7\xd6\xb5\x3a";  // "MHz  定时器值:"
constexpr std::string_view kOutputLabel = "  \xca\xe4\xb3\xf6\xc6\xb5\xc2\xca\x3a";   // "  输出频率:"
constexpr std::string_view kLineEnd = "KHz\r\n";

std::string_view between(std::string_view line, std::string_view before, std::string_view after) {
  const std::size_t start = line.find(before);
  if (start == std::string_view::npos) return {};
  const std::size_t from = start + before.size();
  const std::size_t end = line.find(after, from);
  return end == std::string_view::npos ? line.substr(from) : line.substr(from, end - from);
}

// The text after label at the front of rest, up to the first byte that
// ends it, and rest moved there; false when rest does not start so.
bool takeField(std::string_view& rest, std::string_view label, char end, std::string_view& field) {
  if (!rest.starts_with(label)) return false;
  rest.remove_prefix(label.size());
  const std::size_t at = rest.find(end);
  if (at == std::string_view::npos) return false;
  field = rest.substr(0, at);
  rest.remove_prefix(at);
  return true;
}

}  // namespace

ResultFields splitResultLine(std::string_view gbkLine) {
  // A number text (digits, sign, point, "e+013") holds none of the bytes
  // that start the next label, so the usual line is read front to back in
  // one pass; anything else by searching for the labels.
  ResultFields fields;
  std::string_view rest = gbkLine;
  if (takeField(rest, kCrystalLabel, kTimerLabel.front(), fields.crystal) &&
      takeField(rest, kTimerLabel, kOutputLabel.front(), fields.timerValue) &&
      takeField(rest, kOutputLabel, kLineEnd.front(), fields.output) && rest == kLineEnd) {
    return fields;
  }
  return {between(gbkLine, kCrystalLabel, kTimerLabel), between(gbkLine, kTimerLabel, kOutputLabel),
          between(gbkLine, kOutputLabel, kLineEnd)};
}

}  // namespace quenzar::cli
