/*
 * Collects each record in one buffer, converting and quoting it as the output's encoding and
 * format need, and passes the buffer to the target once it reaches a piece's size; flush passes on
 * the rest. gbk_ and windowBytes_ are fixed at construction and decide both the encoding of text
 * and the line end that every record ends with.
 */
#include "cli/result_writer.h"

#include <cmath>
#include <cstring>

#include "cli/append_pieces.h"
#include "cli/gbk_text.h"
#include "cli/output_target.h"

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

// These are the bytes that make a CSV cell need quotes.
bool needsQuotes(std::string_view cell) {
  for (const char c : cell) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

// Quotes the cell and doubles any quote inside it: a"b becomes "a""b".
void appendCsvCell(std::string& out, std::string_view cell) {
  if (!needsQuotes(cell)) {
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

// ASCII without a comma, a quote or a line break: the same in GBK and
// UTF-8, and never quoted.
bool isPlainCell(std::string_view cell) {
  bool plain = true;
  for (const char c : cell) {
    plain = plain && static_cast<unsigned char>(c) < 0x80 && c != ',' && c != '"' && c != '\r' && c != '\n';
  }
  return plain;
}

bool isAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

// JSON forces UTF-8 whatever gbk says, and window bytes also need GBK, so only GBK with window
// bytes ends lines in CR LF. The reserve leaves room for a record that crosses the piece size.
ResultWriter::ResultWriter(OutputTarget& target, OutputFormat format, bool gbk, bool windowBytes)
    : target_(target),
      format_(format),
      gbk_(gbk && format != OutputFormat::json),
      windowBytes_(gbk_ && windowBytes),
      lineEnd_(windowBytes_ ? kWindowLineEnd : kPlatformLineEnd) {
  buffer_.reserve(kPieceSize + 4096);
}

// Flushes once the buffer holds 2^20 (1048576) bytes or more; below that, the record just stays in
// the buffer.
bool ResultWriter::recordDone() { return buffer_.size() < kPieceSize || flush(); }

// Window bytes pass through as they are, CR LF included. Otherwise the CR LF is cut, the line is
// converted to UTF-8 unless GBK was chosen, and the output's line end is added, even to a line
// that had none.
bool ResultWriter::textLine(std::string_view gbkLine) {
  if (windowBytes_) {
    buffer_ += gbkLine;
    return recordDone();
  }
  if (gbkLine.ends_with(kWindowLineEnd)) gbkLine.remove_suffix(kWindowLineEnd.size());
  if (gbk_) {
    buffer_ += gbkLine;
  } else {
    appendUtf8FromGbk(buffer_, gbkLine);
  }
  buffer_ += lineEnd_;
  return recordDone();
}

// Each LF becomes the output's line end; a last piece without an LF gets none, so "a\nb" is
// written as a, a line end, then b.
bool ResultWriter::text(std::string_view utf8) {
  std::string_view rest = utf8;
  while (!rest.empty()) {
    const std::size_t newline = rest.find('\n');
    const std::string_view line = rest.substr(0, newline);
    buffer_ += gbk_ ? gbkFromUtf8(line) : std::string(line);
    if (newline == std::string_view::npos) break;
    buffer_ += lineEnd_;
    rest.remove_prefix(newline + 1);
  }
  return recordDone();
}

bool ResultWriter::plainRecord(std::initializer_list<std::string_view> pieces) {
  appendPieces(buffer_, pieces);
  appendPieces(buffer_, {lineEnd_});
  return recordDone();
}

bool ResultWriter::csvRow(std::initializer_list<std::string_view> cells) {
  // The usual row, of numbers and ASCII words, goes in as it is, at once.
  bool plain = true;
  for (const std::string_view cell : cells) plain = plain && isPlainCell(cell);
  if (plain) {
    // n cells need n - 1 commas, so each cell counts one comma and the resize drops one. For cells
    // "1" and "22" with an LF line end, total is 6 and the resize adds 5 bytes: 1,22 and the LF.
    std::size_t total = lineEnd_.size();
    for (const std::string_view cell : cells) total += cell.size() + 1;
    const std::size_t at = buffer_.size();
    buffer_.resize(at + total - 1);
    char* to = buffer_.data() + at;
    for (const std::string_view cell : cells) {
      if (to != buffer_.data() + at) *to++ = ',';
      std::memcpy(to, cell.data(), cell.size());
      to += cell.size();
    }
    std::memcpy(to, lineEnd_.data(), lineEnd_.size());
    return recordDone();
  }
  bool first = true;
  for (const std::string_view cell : cells) {
    if (!first) buffer_ += ',';
    first = false;
    // Only cells with non-ASCII bytes are converted to GBK; ASCII is the same in both encodings.
    if (gbk_ && !isAscii(cell)) {
      appendCsvCell(buffer_, gbkFromUtf8(cell));
    } else {
      appendCsvCell(buffer_, cell);
    }
  }
  buffer_ += lineEnd_;
  return recordDone();
}

// The buffer is cleared even when the target refuses it, and the refusal is returned.
bool ResultWriter::flush() {
  if (buffer_.empty()) return true;
  const bool written = target_.write(buffer_);
  buffer_.clear();
  return written;
}

// Special values get fixed words; every finite value goes through NumberText.
std::string exactNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return std::string(NumberText(value).view());
}

}  // namespace quenzar::cli
