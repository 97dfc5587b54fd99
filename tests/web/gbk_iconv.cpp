// iconv from UTF-8 to GBK for the tests of the WebAssembly build, whose C
// library converts no Chinese code page. The tests write their expected
// texts readably and turn them into GBK through iconv (support/gbk.h); here
// that goes through the page's code page 936 table. Only that one direction
// exists: any other pair of names cannot be opened (EINVAL).

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "web/gbk_text.h"

namespace {

// The one conversion there is; its address is the descriptor.
struct Utf8ToGbk {};
Utf8ToGbk utf8ToGbk;

bool isGbkName(std::string_view name) {
  return name == "GBK" || name == "CP936" || name == "gbk" || name == "cp936";
}

}  // namespace

extern "C" {

iconv_t iconv_open(const char* to, const char* from) {
  if (isGbkName(to) && (std::strcmp(from, "UTF-8") == 0 || std::strcmp(from, "utf-8") == 0)) {
    return reinterpret_cast<iconv_t>(&utf8ToGbk);
  }
  errno = EINVAL;
  return reinterpret_cast<iconv_t>(-1);
}

// Converts the whole input at once: a character GBK lacks fails with EILSEQ
// and converts nothing, as does a too small output with E2BIG.
size_t iconv(iconv_t cd, char** in, size_t* inLeft, char** out, size_t* outLeft) {
  if (cd != reinterpret_cast<iconv_t>(&utf8ToGbk)) {
    errno = EBADF;
    return static_cast<size_t>(-1);
  }
  if (in == nullptr || *in == nullptr) return 0;  // no shift state to reset
  const std::u16string text = quenzar::web::fromUtf8(std::string_view(*in, *inLeft));
  const std::string gbk = quenzar::web::toGbk(text);
  // "?" in the GBK text that was not "?" in the input marks a character
  // without a GBK form.
  std::size_t questionMarks = 0;
  for (const char16_t c : text) questionMarks += c == u'?';
  std::size_t written = 0;
  for (const char c : gbk) written += c == '?';
  if (written != questionMarks) {
    errno = EILSEQ;
    return static_cast<size_t>(-1);
  }
  if (gbk.size() > *outLeft) {
    errno = E2BIG;
    return static_cast<size_t>(-1);
  }
  std::memcpy(*out, gbk.data(), gbk.size());
  *out += gbk.size();
  *outLeft -= gbk.size();
  *in += *inLeft;
  *inLeft = 0;
  return 0;
}

int iconv_close(iconv_t) { return 0; }

}  // extern "C"
