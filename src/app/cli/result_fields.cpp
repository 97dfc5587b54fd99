/*
 * Cuts a GBK result line into its crystal, timer value and output texts by finding the fixed
 * labels that surround each one.
 */
#include "app/cli/result_fields.h"

namespace quenzar::cli {
namespace {

// The labels of a result line as calc/result_line.cpp writes them, GBK.
constexpr std::string_view kCrystalLabel = "\xbe\xa7\xd5\xf1\xc6\xb5\xc2\xca\x3a";  // "晶振频率:"
constexpr std::string_view kTimerLabel = "MHz  \xb6\xa8\xca\xb1\xc6\xf7\xd6\xb5\x3a";  // "MHz  定时器值:"
constexpr std::string_view kOutputLabel = "  \xca\xe4\xb3\xf6\xc6\xb5\xc2\xca\x3a";   // "  输出频率:"
constexpr std::string_view kLineEnd = "KHz\r\n";

// Returns the text after before, up to after. A missing before gives an empty view; a missing
// after gives the rest of the line, so a line without its CR LF still yields its output.
std::string_view between(std::string_view line, std::string_view before, std::string_view after) {
  const std::size_t start = line.find(before);
  if (start == std::string_view::npos) return {};
  const std::size_t from = start + before.size();
  const std::size_t end = line.find(after, from);
  return end == std::string_view::npos ? line.substr(from) : line.substr(from, end - from);
}

}  // namespace

ResultFields splitResultLine(std::string_view gbkLine) {
  return {between(gbkLine, kCrystalLabel, kTimerLabel), between(gbkLine, kTimerLabel, kOutputLabel),
          between(gbkLine, kOutputLabel, kLineEnd)};
}

}  // namespace quenzar::cli
