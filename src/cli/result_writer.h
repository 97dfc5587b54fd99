#pragma once
// The output's records in the chosen format and encoding, buffered and
// passed on to the output target whole, record by record.
//
// text: the window's lines. Asked for the window's bytes (--encoding gbk)
// they are the bytes of a saved results file, CR LF included; otherwise,
// in GBK or UTF-8, they end with the platform's line end, so that grep and
// awk read a GBK terminal's output as they read any other. csv: a header
// row, then one row per record, with the same line ends. json: one object
// per line (JSON Lines), always UTF-8.

#include <initializer_list>
#include <string>
#include <string_view>

#include "cli/cli_request.h"
#include "cli/json_record.h"

namespace quenzar::cli {

class OutputTarget;

class ResultWriter {
 public:
  // windowBytes: GBK with CR LF line ends, as the window saves it.
  ResultWriter(OutputTarget& target, OutputFormat format, bool gbk, bool windowBytes);

  OutputFormat format() const { return format_; }

  // A line of the window's kind: GBK, ending with CR LF.
  bool textLine(std::string_view gbkLine);
  // A text of the program's own (UTF-8, lines ending in LF), in the
  // output's encoding and line ends.
  bool text(std::string_view utf8);
  bool csvRow(std::initializer_list<std::string_view> cells);
  // A record of a fixed form, in pieces that need no escape, quote or
  // conversion (labels, number texts, ASCII): written as they are, with the
  // line end. The result lines of a long run take this road.
  bool plainRecord(std::initializer_list<std::string_view> pieces);
  // fill(JsonRecord&) adds the record's fields.
  template <class Fill>
  bool jsonRecord(Fill&& fill) {
    JsonRecord record(buffer_);
    fill(record);
    record.close();
    buffer_ += lineEnd_;
    return recordDone();
  }
  // Everything buffered passed on.
  bool flush();

 private:
  bool recordDone();

  OutputTarget& target_;
  OutputFormat format_;
  bool gbk_;
  bool windowBytes_;
  std::string_view lineEnd_;
  std::string buffer_;
};

// The shortest decimal text that reads back as the same double; "NaN",
// "Infinity" or "-Infinity" for the special values.
std::string exactNumber(double value);

}  // namespace quenzar::cli
