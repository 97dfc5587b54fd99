/*
 * Builds each JSON Lines record by appending straight to the caller's string: the constructor
 * writes the opening brace, every setter adds its key and value with a comma before all but the
 * first field, and close() writes the closing brace. Texts go through appendJsonString, which
 * copies a text without escapes in one step.
 */
#include "cli/json_record.h"

#include <charconv>
#include <cmath>

#include "cli/append_pieces.h"

namespace quenzar::cli {

NumberText::NumberText(double value) {
  // to_chars with no format gives the shortest round-trip text; its longest is 24 characters, so
  // the 32-byte buffer holds it.
  const auto result = std::to_chars(text_, text_ + sizeof text_, value);
  size_ = static_cast<std::size_t>(result.ptr - text_);
}

namespace {

bool needsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

// Grows out once for the text and its two quotes, then copies the text between them.
void appendQuoted(std::string& out, std::string_view text) {
  const std::size_t at = out.size();
  out.resize(at + text.size() + 2);
  out[at] = '"';
  text.copy(out.data() + at + 1, text.size());
  out.back() = '"';
}

}  // namespace

void appendJsonString(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Most texts need no escape at all: one copy.
  std::size_t first = 0;
  while (first < utf8.size() && !needsEscape(static_cast<unsigned char>(utf8[first]))) ++first;
  if (first == utf8.size()) {
    appendQuoted(out, utf8);
    return;
  }
  out += '"';
  std::size_t plain = 0;  // start of the run not yet copied
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (!needsEscape(c)) continue;
    // Each escaped byte first copies the plain run before it: for a"b this copies a, writes \",
    // and the append after the loop copies b.
    out.append(utf8, plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out.append(utf8, plain, utf8.size() - plain);
  out += '"';
}

JsonRecord::JsonRecord(std::string& out) : out_(out) { out_ += '{'; }

void JsonRecord::key(std::string_view name) { field(name, {}); }

// ,"name":value in one step
void JsonRecord::field(std::string_view name, std::string_view value) {
  // Every field but the first is preceded by a comma; key() passes an empty value so that a quoted
  // string can follow the colon.
  appendPieces(out_, {first_ ? std::string_view() : std::string_view(","), "\"", name, "\":", value});
  first_ = false;
}

JsonRecord& JsonRecord::number(std::string_view name, double value) {
  // JSON has no infinities
  field(name, std::isfinite(value) ? NumberText(value).view() : std::string_view("null"));
  return *this;
}

JsonRecord& JsonRecord::numberText(std::string_view name, std::string_view text) {
  field(name, text);
  return *this;
}

JsonRecord& JsonRecord::integer(std::string_view name, std::int64_t value) {
  // Any int64 fits: its longest decimal text, that of the lowest value, is 20 characters.
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  field(name, {text, static_cast<std::size_t>(result.ptr - text)});
  return *this;
}

JsonRecord& JsonRecord::text(std::string_view name, std::string_view utf8) {
  key(name);
  appendJsonString(out_, utf8);
  return *this;
}

JsonRecord& JsonRecord::plainText(std::string_view name, std::string_view utf8) {
  appendPieces(out_, {first_ ? std::string_view() : std::string_view(","), "\"", name, "\":\"", utf8, "\""});
  first_ = false;
  return *this;
}

JsonRecord& JsonRecord::boolean(std::string_view name, bool value) {
  field(name, value ? "true" : "false");
  return *this;
}

JsonRecord& JsonRecord::null(std::string_view name) {
  field(name, "null");
  return *this;
}

void JsonRecord::close() { out_ += '}'; }

}  // namespace quenzar::cli
