#include "app/web/results_box.h"

#include <algorithm>

#include "app/web/gbk_text.h"
#include "app/web/page_bridge.h"

namespace quenzar::web {
namespace {

// Converted for the page a piece at a time, so that a box of many megabytes
// never needs its UTF-16 form whole on this side.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

bool isLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

}  // namespace

std::size_t pieceEnd(std::string_view gbk, std::size_t start, std::size_t pieceBytes) {
  const std::size_t goal = std::min(gbk.size(), start + pieceBytes);
  std::size_t at = start;
  while (at < goal) at += isLeadByte(static_cast<unsigned char>(gbk[at])) ? 2 : 1;
  return std::min(at, gbk.size());
}

void ResultsBox::append(int index, std::string_view gbk) {
  std::string& waiting = waiting_[index];
  // Growing the string either succeeds whole or throws before it changes.
  waiting.append(gbk);
}

void ResultsBox::flush(int index) {
  const auto found = waiting_.find(index);
  if (found == waiting_.end() || found->second.empty()) return;
  // Taken out first: whatever happens on the way, nothing is inserted twice.
  const std::string text = std::move(found->second);
  found->second.clear();
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = pieceEnd(text, start, kPieceBytes);
    page::appendToEnd(index, fromGbk(std::string_view(text).substr(start, end - start)),
                      end == text.size());
    start = end;
  }
}

void ResultsBox::flushAll() {
  for (auto& entry : waiting_) flush(entry.first);
}

void ResultsBox::discard(int index) { waiting_.erase(index); }

}  // namespace quenzar::web
