#pragma once
// The output's records in the chosen format and encoding, buffered and
// passed on to the output target whole, record by record.
//
// text: the window's lines. In GBK they are the window's bytes, CR LF
// included, so they equal a saved results file; in UTF-8 they end with the
// platform's line end. csv: a header row, then one row per record, with
// the GBK choice's CR LF or the platform's line end. json: one object per
// line (JSON Lines), always UTF-8.

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "app/cli/cli_request.h"

namespace quenzar::cli {

class OutputTarget;

class ResultWriter {
 public:
  ResultWriter(OutputTarget& target, OutputFormat format, bool gbk);

  OutputFormat format() const { return format_; }

  // A line of the window's kind: GBK, ending with CR LF.
  bool textLine(std::string_view gbkLine);
  // A text of the program's own (UTF-8, lines ending in LF), in the
  // output's encoding and line ends.
  bool text(std::string_view utf8);
  bool csvRow(std::initializer_list<std::string_view> cells);
  bool jsonRecord(const nlohmann::json& record);
  // Everything buffered passed on.
  bool flush();

 private:
  bool recordDone();

  OutputTarget& target_;
  OutputFormat format_;
  bool gbk_;
  std::string_view lineEnd_;
  std::string buffer_;
};

// The shortest decimal text that reads back as the same double; "NaN",
// "Infinity" or "-Infinity" for the special values.
std::string exactNumber(double value);

}  // namespace quenzar::cli
