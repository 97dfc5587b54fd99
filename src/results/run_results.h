#pragma once
// The results box 编辑框1 and the window title as a run reports to them.
//
// A run's results fill the box only as far as memory allows: up to the
// limit for the memory the program may use (results/results_limit.h), and
// never past an allocation that fails; a box that passes its lines on
// instead of holding them has no such limit. The first line refused marks
// the box full; the run stops there and reports how many lines were kept.

#include <cstdint>
#include <string_view>

namespace quenzar {

// The results box becomes empty, and no longer full.
void clearResults();
// The text (one result line) goes at the very end of the results box,
// exactly its bytes, whatever the user selected; the end is scrolled into
// view. False, with nothing added, when the box is full.
bool appendResults(std::string_view gbkText);
// A run whose next line could not even be made (its memory could not be
// had) ends as if the box were full.
void markResultsFull();
// Lines appended since clearResults, and whether one was refused since.
std::uint64_t resultLinesKept();
bool resultsFull();
// The window title becomes the text; nothing else happens.
void setProgressTitle(std::string_view gbkText);

}  // namespace quenzar
