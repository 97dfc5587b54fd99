#pragma once
// Test helper (Linux): a GBK locale, for the program as a user of a GBK
// terminal runs it.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace quenzar::testing {

// A GBK locale of the test's own, compiled from the system's sources into a
// folder that goes with the test; empty where that cannot be done.
class GbkLocale {
 public:
  GbkLocale() {
    char pattern[] = "/tmp/quenzar-cli-locales-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return;
    folder_ = pattern;
    const std::string command = "localedef -i zh_CN -f GBK " + folder_ + "/zh_CN.GBK >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 && !std::filesystem::exists(folder_ + "/zh_CN.GBK")) {
      std::filesystem::remove_all(folder_);
      folder_.clear();
    }
  }
  ~GbkLocale() {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

}  // namespace quenzar::testing
