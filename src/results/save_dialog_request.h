#pragma once
// What the save dialog of a file dialog holder is asked to show, derived
// from its constant settings: pure rules, no window and no desktop.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "seam/desktop.h"

namespace quenzar {

// The settings of a save/open dialog holder, constant like the rest of the
// layout. Unlike the other layout texts they are GBK bytes, the form in which
// the save handler and the desktop take them. The file name is only the one
// proposed first; the save keeps the last chosen path at run time.
struct FileDialogSettings {
  int kind = 1;  // 1 save, 0 open
  std::string_view title{};
  std::string_view fileName{};
  std::string_view filter{};  // "description|pattern|description|pattern..."
  int initialFilter = 0;    // counted from 0
  std::string_view initialFolder{};
  std::string_view defaultExtension{};  // with its leading point
  bool createPrompt = false;
  bool fileMustExist = false;
  bool overwritePrompt = false;
  bool pathMustExist = false;
  bool keepCurrentFolder = false;
};

// The (description, pattern) pairs of a filter setting, GBK bytes:
// white space at the end is dropped, "||" is appended unless the text
// already ends so, and the text is split at every "|" byte that is not the
// trail byte of a double-byte character. Pairs are read until an empty
// description. An empty setting gives no pairs.
std::vector<std::pair<std::string, std::string>> splitFilterList(std::string_view gbkFilter);

// The request for settings, proposing the settings' name; the caller adds
// the path chosen last, if any.
SaveDialogRequest saveDialogRequest(const FileDialogSettings& settings);

}  // namespace quenzar
