#pragma once
// One JSON Lines record written straight into the output's bytes: the keys
// are the program's own (plain ASCII, written as they are), the texts are
// UTF-8 and need only JSON's few escapes, and numbers are the shortest
// decimal that reads back as the same double. No document is built, so a
// record costs about what the text of its line does.

#include <cstdint>
#include <string>
#include <string_view>

namespace quenzar::cli {

class JsonRecord {
 public:
  // Opens the object at the end of out.
  explicit JsonRecord(std::string& out);

  JsonRecord& number(std::string_view key, double value);  // null when not finite
  // A number already written as JSON writes it (NumberText's, reused).
  JsonRecord& numberText(std::string_view key, std::string_view text);
  JsonRecord& integer(std::string_view key, std::int64_t value);
  JsonRecord& text(std::string_view key, std::string_view utf8);
  // A text that holds no character JSON escapes, by how it was made (a
  // number's text, a result line of labels and numbers): copied unread.
  JsonRecord& plainText(std::string_view key, std::string_view utf8);
  JsonRecord& boolean(std::string_view key, bool value);
  JsonRecord& null(std::string_view key);
  // Closes the object; nothing may be added afterwards.
  void close();

 private:
  void key(std::string_view name);
  void field(std::string_view name, std::string_view value);
  std::string& out_;
  bool first_ = true;
};

// The shortest decimal text that reads back as the same double, without a
// trip through the heap: at most 24 characters ("-2.2250738585072014e-308").
class NumberText {
 public:
  explicit NumberText(double value);
  std::string_view view() const { return {text_, size_}; }

 private:
  char text_[32];
  std::size_t size_;
};

// JSON's string escapes: the quote, the backslash and the control
// characters; everything else (UTF-8 included) as it is.
void appendJsonString(std::string& out, std::string_view utf8);

}  // namespace quenzar::cli
