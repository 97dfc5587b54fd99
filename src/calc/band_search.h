#pragma once
// The crystal loop of the search, apart from where its texts go: every
// crystal from crystalMHz to endCrystalMHz in steps of stepMHz, and for each
// the 8-bit timer values whose output lies in the band lowerKHz..upperKHz.
// Both loops work on the working variables, which the handler has read from
// the window before, and give the same titles and lines in the same order.

#include <string_view>

namespace quenzar {

// Where a search's texts go, GBK.
class SearchOutput {
 public:
  virtual ~SearchOutput() = default;
  // The progress title, set before each crystal is searched.
  virtual void setTitle(std::string_view gbkText) = 0;
  // One result line; false when it could not be kept, which ends the run.
  virtual bool appendLine(std::string_view gbkText) = 0;
};

// The search as the program runs it. For a positive finite crystal the
// stored output never rises as the timer value falls, so its hits are one
// run of consecutive timer values; the pass finds where that run begins and
// where the early exit falls, and computes only the values in between.
// Every other crystal, and every crystal of a band whose limits are not
// numbers, is searched value by value.
//
// The working variables end as the plain loop leaves them, except after an
// allocation that failed (the exception leaves them as they are).
void searchCrystals(SearchOutput& output);

// The same search visiting every timer value in turn, from 255 down until
// the output falls below the band, each line and title made as seven and
// three separate texts: the loop as the rules spell it out, kept as the
// reference the edge-finding search is held against.
void searchCrystalsPlainly(SearchOutput& output);

}  // namespace quenzar
