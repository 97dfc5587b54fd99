#include "results/save_results.h"

#include <cstdint>
#include <new>
#include <optional>
#include <utility>

#include "results/save_dialog_request.h"
#include "seam/control_access.h"
#include "seam/control_names.h"
#include "seam/desktop.h"
#include "text/join_text.h"

namespace quenzar {
namespace {

constexpr std::string_view kSaveFailedTitle = "\xb1\xa3\xb4\xe6\xbd\xe1\xb9\xfb";  // "保存结果"
constexpr std::string_view kSaveFailedStart =
    "\xce\xde\xb7\xa8\xb0\xd1\xbd\xe1\xb9\xfb\xb1\xa3\xb4\xe6\xb5\xbd\xce\xc4\xbc\xfe"
    "\xa3\xba";                                                          // "无法把结果保存到文件："
constexpr std::string_view kReasonLead = "\xd4\xad\xd2\xf2\xa3\xba";  // "原因："
constexpr std::string_view kNoFileName =
    "\xc3\xbb\xd3\xd0\xb8\xf8\xb3\xf6\xce\xc4\xbc\xfe\xc3\xfb";  // "没有给出文件名"
constexpr std::string_view kNoMemoryForText =
    "\xc4\xda\xb4\xe6\xb2\xbb\xb9\xbb\xa3\xac\xce\xde\xb7\xa8\xc8\xa1\xb3\xf6\xbd\xe1"
    "\xb9\xfb\xbf\xf2\xc0\xef\xb5\xc4\xce\xc4\xd7\xd6";  // "内存不够，无法取出结果框里的文字"
constexpr std::string_view kLineEnd = "\r\n";

// The one piece of running state of the dialog: the file last chosen, and
// the window it was chosen in. The system has one dialog holder, whose path
// both save buttons share; a new window starts from the layout's name.
struct LastChoice {
  std::uint64_t window = 0;
  ChosenFile file;
};
std::optional<LastChoice> lastChoice;

void showSaveFailure(std::string_view gbkPath, std::string_view gbkReason) {
  desktop().showMessageBox(
      joinText({kSaveFailedStart, kLineEnd, gbkPath, kLineEnd, kReasonLead, gbkReason}),
      kSaveFailedTitle, BoxIcon::error);
}

}  // namespace

std::optional<ChosenFile> lastChosenFile() {
  if (lastChoice && lastChoice->window == controlsGeneration()) return lastChoice->file;
  return std::nullopt;
}

std::string dialogFileName(const FileDialogSettings& settings) {
  if (std::optional<ChosenFile> last = lastChosenFile()) return last->gbkPath;
  return std::string(settings.fileName);
}

bool openSaveDialog(const FileDialogSettings& settings) {
  SaveDialogRequest request = saveDialogRequest(settings);
  if (std::optional<ChosenFile> last = lastChosenFile()) request.lastPath = last->path;
  std::optional<ChosenFile> chosen = desktop().showSaveDialog(request);
  // A dialog that hands back no path has confirmed nothing.
  if (!chosen || chosen->path.empty()) return false;
  lastChoice = LastChoice{controlsGeneration(), std::move(*chosen)};
  return true;
}

bool writeBytesToFile(std::u16string_view path, std::string_view bytes, std::string& gbkReason) {
  if (path.empty()) {
    gbkReason = kNoFileName;
    return false;
  }
  return desktop().writeFile(path, bytes, gbkReason);
}

void saveResults() {
  if (!openSaveDialog(kResultsDialog)) return;
  const ChosenFile file = *lastChosenFile();
  std::string reason;
  try {
    // Read only now: the box may have been edited since the last run.
    const std::string bytes = getText(control::kResults);
    if (writeBytesToFile(file.path, bytes, reason)) return;
  } catch (const std::bad_alloc&) {
    reason = kNoMemoryForText;  // a copy of a huge box did not fit
  }
  showSaveFailure(file.gbkPath, reason);
}

}  // namespace quenzar
