#pragma once
// Lines on their way into a multi-line box of the page.
//
// A run appends its lines one call each while it holds the page's only
// thread, so nothing is drawn and nobody types until it returns. Crossing
// into the page's script and into its text box for every line would cost a
// run more than its arithmetic; the lines wait here as GBK bytes and go into
// the box in one insertion as soon as the box is looked at again: read or
// written through control access, before a box or dialog opens, and when
// the handler ends.

#include <map>
#include <string>
#include <string_view>

namespace quenzar::web {

// Where the piece of a GBK text that begins at `start` ends: about
// pieceBytes on, never between the two bytes of one character.
std::size_t pieceEnd(std::string_view gbk, std::size_t start, std::size_t pieceBytes);

class ResultsBox {
 public:
  // Throws std::bad_alloc, with nothing kept, when the memory for the
  // text cannot be had.
  void append(int index, std::string_view gbk);
  // What waits for the box goes into it now.
  void flush(int index);
  void flushAll();
  // The box's text is being replaced: what waits is dropped.
  void discard(int index);

 private:
  std::map<int, std::string> waiting_;
};

}  // namespace quenzar::web
