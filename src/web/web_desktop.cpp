#include "web/web_desktop.h"

#include <emscripten/heap.h>

#include <algorithm>

#include "platform/save_failure_reasons.h"
#include "web/gbk_text.h"
#include "web/page_bridge.h"
#include "web/web_window.h"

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

// The page's results box keeps its GBK text in the WebAssembly heap, one
// byte per byte as the desktop's box does, and a save copies it there once
// more before it goes out; the heap ends at 2 GiB, so a third of it is the
// most text the box may hold. Outside the heap a save's download and a
// copy's text cost the browser up to about six bytes more per byte, which
// an eighth of the device's memory leaves room for.
constexpr std::uint64_t kHeapPerTextByte = 3;
constexpr std::uint64_t kDevicePerTextByte = 8;
// The shell lets the box take a 24th of the memory the desktop reports
// (results/results_limit.cpp), so the page reports 24 times what its box may
// hold.
constexpr std::uint64_t kShellPerTextByte = 24;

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

// The memory that sets how much text the page's box may hold: on this
// development machine (chromium tells 8 GiB) the box holds up to 715 MB,
// about 13 million lines, where the desktop's holds 1 GiB.
void WebDesktop::copyText(std::string_view gbkText) { page::copyText(fromGbk(gbkText)); }

std::uint64_t WebDesktop::usableMemory() {
  std::uint64_t text = emscripten_get_heap_max() / kHeapPerTextByte;
  if (const std::uint64_t device = page::deviceMemory(); device > 0) {
    text = std::min(text, device / kDevicePerTextByte);
  }
  return text * kShellPerTextByte;
}

}  // namespace quenzar::web
