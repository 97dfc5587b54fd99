#include "app/web/web_desktop.h"

#include <emscripten/heap.h>

#include <algorithm>

#include "app/save_failure_reasons.h"
#include "app/web/gbk_text.h"
#include "app/web/page_bridge.h"
#include "app/web/web_window.h"

namespace quenzar::web {
namespace {

// Before a box or dialog opens, the page shows the last title and every
// line appended so far, as the desktop windows do.
void settleWindow() {
  if (WebWindow* window = liveWindow()) window->settle();
}

// The name the dialog proposes. A name without an extension gets the
// default one, as the desktop's dialog adds it when the user confirms.
std::u16string proposedName(const SaveDialogRequest& request) {
  if (!request.lastPath.empty()) return request.lastPath;
  std::u16string name = fromGbk(request.fileName);
  const std::u16string extension = fromGbk(request.defaultExtension);
  if (!name.empty() && name.find(u'.') == std::u16string::npos) name += extension;
  return name;
}

std::string gbkReason(std::string_view utf8) { return toGbk(fromUtf8(utf8)); }

// A byte of text in the page's results box costs the browser about 81 bytes
// (measured in chromium: 11.2 MB of result lines took its renderer 907 MB
// more, its text box laying out the whole text at once), and the page's own
// copies of it on the way in and out about 15 more. The desktop's box costs
// 11 and a save 7, which the shell's rule of a 24th of the memory allows for
// (output/results_limit.cpp). So the page tells the shell a quarter of its
// memory, and the box then holds at most a 96th of it.
constexpr std::uint64_t kPageCostOverDesktop = 4;

}  // namespace

void WebDesktop::showMessageBox(std::string_view gbkText, std::string_view gbkTitle,
                                BoxIcon icon) {
  settleWindow();
  page::showMessageBox(fromGbk(gbkText), fromGbk(gbkTitle), icon == BoxIcon::error);
}

std::optional<ChosenFile> WebDesktop::showSaveDialog(const SaveDialogRequest& request) {
  settleWindow();
  page::SaveDialog dialog;
  dialog.title = fromGbk(request.title);
  dialog.proposedName = proposedName(request);
  for (const auto& [description, pattern] : request.filters) {
    dialog.filters.emplace_back(fromGbk(description), fromGbk(pattern));
  }
  dialog.selectedFilter = request.selectedFilter;
  dialog.defaultExtension = fromGbk(request.defaultExtension);
  std::optional<std::u16string> name = page::showSaveDialog(dialog);
  if (!name || name->empty()) return std::nullopt;
  return ChosenFile{*name, toGbk(*name)};
}

bool WebDesktop::writeFile(std::u16string_view path, std::string_view bytes,
                           std::string& reason) {
  switch (page::writeFile(path, bytes)) {
    case page::WriteResult::written:
      return true;
    case page::WriteResult::notAllowed:
      reason = gbkReason(save_failure::kReadOnlyFile);
      return false;
    case page::WriteResult::inUse:
      reason = gbkReason(save_failure::kFileInUse);
      return false;
    case page::WriteResult::failed:
      break;
  }
  // The picker's file is replaced only when the whole text is written.
  reason = gbkReason(save_failure::kWriteFailed);
  return false;
}

LocalTime WebDesktop::localTime() { return page::localTime(); }

// The memory one page may take: the device's where the browser tells it,
// at most the WebAssembly heap's ceiling of 2 GiB. The results box of a page
// holds at most about 21 MiB of text that way, which the browser lays out in
// some twenty seconds; a run that would give more stops and says so, where
// more would have ended the tab for want of memory.
std::uint64_t WebDesktop::usableMemory() {
  std::uint64_t memory = emscripten_get_heap_max();
  if (const std::uint64_t device = page::deviceMemory(); device > 0) {
    memory = std::min(memory, device);
  }
  return memory / kPageCostOverDesktop;
}

}  // namespace quenzar::web
