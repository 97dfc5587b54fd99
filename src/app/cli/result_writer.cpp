/*
 * Gathers records in one buffer, each in the output's format, encoding and line end, and passes
 * the buffer to the OutputTarget once it reaches a piece's size, or on flush. GBK applies only
 * outside JSON. The GBK choice takes CR LF line ends; otherwise the platform's line end is used.
 */
#include "app/cli/result_writer.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/cli/gbk_convert.h"
#include "app/cli/output_target.h"

namespace quenzar::cli {
namespace {

#ifdef _WIN32
constexpr std::string_view kPlatformLineEnd = "\r\n";
#else
constexpr std::string_view kPlatformLineEnd = "\n";
#endif
constexpr std::string_view kWindowLineEnd = "\r\n";

// Records go on in pieces of about this size: few calls to the system,
// little memory.
constexpr std::size_t kPieceSize = std::size_t{1} << 20;

// A cell containing a comma, quote, CR or LF is put in quotes with its quotes doubled: a"b becomes
// "a""b". Any other cell goes in as it is.
void appendCsvCell(std::string& out, std::string_view cell) {
  if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += cell;
    return;
  }
  out += '"';
  for (const char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

ResultWriter::ResultWriter(OutputTarget& target, OutputFormat format, bool gbk)
    : target_(target),
      format_(format),
      gbk_(gbk && format != OutputFormat::json),
      lineEnd_(gbk_ ? kWindowLineEnd : kPlatformLineEnd) {
  // The extra room holds the record that carries the buffer past a piece's size.
  buffer_.reserve(kPieceSize + 4096);
}

// The buffer is passed on only after a whole record, so a record is never split between writes.
bool ResultWriter::recordDone() { return buffer_.size() < kPieceSize || flush(); }

bool ResultWriter::textLine(std::string_view gbkLine) {
  if (gbk_) {
    buffer_ += gbkLine;
  } else {
    // In UTF-8 the window's CR LF is replaced by the platform's line end; in GBK the line's bytes
    // go out unchanged.
    if (gbkLine.ends_with(kWindowLineEnd)) gbkLine.remove_suffix(kWindowLineEnd.size());
    appendUtf8FromGbk(buffer_, gbkLine);
    buffer_ += lineEnd_;
  }
  return recordDone();
}

bool ResultWriter::text(std::string_view utf8) {
  std::string_view rest = utf8;
  while (!rest.empty()) {
    // Each LF becomes the output's line end. A text without a final LF leaves its last line open:
    // "a\nb" gives "a", a line end, then "b".
    const std::size_t newline = rest.find('\n');
    const std::string_view line = rest.substr(0, newline);
    buffer_ += gbk_ ? gbkFromUtf8(line) : std::string(line);
    if (newline == std::string_view::npos) break;
    buffer_ += lineEnd_;
    rest.remove_prefix(newline + 1);
  }
  return recordDone();
}

bool ResultWriter::csvRow(std::initializer_list<std::string_view> cells) {
  bool first = true;
  for (const std::string_view cell : cells) {
    if (!first) buffer_ += ',';
    first = false;
    // The converted temporary lives until appendCsvCell returns, which is as long as the view is
    // used.
    appendCsvCell(buffer_, gbk_ ? std::string_view(gbkFromUtf8(cell)) : cell);
  }
  buffer_ += lineEnd_;
  return recordDone();
}

bool ResultWriter::jsonRecord(const nlohmann::json& record) {
  // The dump is compact, keeps non-ASCII characters as UTF-8, and replaces invalid UTF-8 instead
  // of throwing.
  buffer_ += record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  buffer_ += lineEnd_;
  return recordDone();
}

bool ResultWriter::flush() {
  if (buffer_.empty()) return true;
  const bool written = target_.write(buffer_);
  // The buffer is cleared even when the target refuses it.
  buffer_.clear();
  return written;
}

std::string exactNumber(double value) {
  // The special values get names, since to_chars would not give these texts.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace quenzar::cli
